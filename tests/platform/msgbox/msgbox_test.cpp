/*
 * Checks how message boxes are answered when nobody is there to click, either by the default for
 * the kind of box or by the lines of an answers file. Each box uses up one answer, so the order of
 * the show calls matters.
 */
#include "platform/msgbox/message_boxes.hpp"
#include "tests/platform/files/files_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vuro::msgbox {
namespace {

const Box k_information{'2', 'I', 'C', "[SY - VURO MESSAGE]", "[first", "[second"};
const Box k_question{'2', 'Y', 'Q', "[SY - VURO MESSAGE]", "[Save?", "["};

TEST(MessageBoxes, UnattendedAnswersOkToInformationAndNoToQuestions) {
    std::ostringstream display;
    MessageBoxes boxes(display, {});
    EXPECT_EQ(boxes.show(k_information), k_ok);
    EXPECT_EQ(boxes.show(k_question), k_no);
    EXPECT_EQ(display.str(), "[SY - VURO MESSAGE]\n[first\n[second\nanswer 1\n"
                             "[SY - VURO MESSAGE]\n[Save?\n[\nanswer 2\n");
}

TEST(MessageBoxes, AnswersFileAnswersTheBoxesInTurn) {
    files::test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(folder.path() / "answers") << "1\r\n\nyes\n 3 \n";
    std::ostringstream display;
    MessageBoxes boxes(display, MessageBoxes::read_answers(folder.path() / "answers"));
    // The carriage return after the 1 is ignored.
    EXPECT_EQ(boxes.show(k_question), 1);       // "1"
    EXPECT_EQ(boxes.show(k_question), k_no);    // a blank line: unattended
    EXPECT_EQ(boxes.show(k_information), k_ok); // not a number: unattended
    // Spaces around the number are dropped, and a number from the file is returned as it stands.
    EXPECT_EQ(boxes.show(k_information), 3);
    EXPECT_EQ(boxes.show(k_question), k_no); // the file is used up
    EXPECT_TRUE(MessageBoxes::read_answers(folder.path() / "missing").empty());
}

} // namespace
} // namespace vuro::msgbox
