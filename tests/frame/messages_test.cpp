/*
 * Runs the message procedures on a Frame and compares what they showed. A test sets the message
 * texts, calls a procedure and reads the titles and lines back from boxes(), which the fixture
 * keeps; replies come from the list handed to make_frame, and the reply to the last box is left in
 * return_code. File errors go through the same boxes, with the failing status turned into readable
 * text by status_display. The last test needs no Frame and walks a table of statuses through
 * file_status_passes.
 */
#include "frame/file_errors.hpp"
#include "frame/messages.hpp"
#include "frame/program_start.hpp"
#include "platform/runtime/stop_run.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::frame {
namespace {

using testing::FrameFixture;

class Messages : public FrameFixture {};

TEST_F(Messages, BoxLinesAreABracketAndSeventyNineCharacters) {
    Frame frame = make_frame(k_bank_setup);
    // The Z marks the far end: the bracket takes the first of the 80 positions, so the Z is pushed
    // out, and a line cut anywhere else would show it.
    std::string full(80, 'x');
    full.back() = 'Z';
    frame.message_text = full;
    frame.message_text_2 = fixed_text("second", 80);
    show_message(frame);
    show_message(frame); // no new second line

    std::vector<testing::SeenBox> seen = boxes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "[SY - VURO MESSAGE]");
    EXPECT_EQ(seen[0].line_1, "[" + std::string(79, 'x')); // the 80th character is never shown
    EXPECT_EQ(seen[0].line_2, fixed_text("[second", 80));
    EXPECT_EQ(seen[1].line_2, fixed_text("[", 80));
    EXPECT_EQ(frame.message_text, full); // the first line stays
    // Showing a box blanks the second text, so a caller has to set it anew for each box; that is
    // why seen[1] has only the bracket there.
    EXPECT_EQ(frame.message_text_2, std::string(80, ' '));
    // No replies were given, so the box is unattended and an information box then answers 1.
    EXPECT_EQ(frame.return_code, 1);
}

TEST_F(Messages, OnlyAReplyOfOneIsYes) {
    // One reply is used up by each question, in this order; the fifth question finds none left.
    Frame frame = make_frame(k_bank_setup, {}, {1, 2, 0, 7});
    frame.message_text = fixed_text("Delete this bank account?", 80);
    EXPECT_TRUE(ask_yes_no(frame));
    EXPECT_FALSE(ask_yes_no(frame));
    EXPECT_FALSE(ask_yes_no(frame));
    EXPECT_FALSE(ask_yes_no(frame));
    // The function gives only true or false, but the reply itself stays in return_code.
    EXPECT_EQ(frame.return_code, 7);
    EXPECT_FALSE(ask_yes_no(frame)); // unattended: No
}

TEST_F(Messages, CannedBoxes) {
    Frame frame = make_frame(k_bank_setup);
    // This text must not show up in the first box: the required-entries message clears the second
    // line, while the account message below keeps its caller's.
    frame.message_text_2 = fixed_text("left by the caller", 80);
    show_required_entries_message(frame);
    frame.message_text_2 = fixed_text("G/L 10100", 80);
    show_account_not_on_file(frame);
    show_access_right_message(frame);
    std::vector<testing::SeenBox> seen = boxes();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].line_1, fixed_text("[You have not completed all required entries", 80));
    EXPECT_EQ(seen[0].line_2, fixed_text("[", 80));
    EXPECT_EQ(seen[1].line_1, fixed_text("[Account not on file", 80));
    EXPECT_EQ(seen[1].line_2, fixed_text("[G/L 10100", 80));
    EXPECT_EQ(seen[2].line_1,
              fixed_text("[Your user Access Right do not allow this function!", 80));
}

TEST_F(Messages, FileErrorBoxNamesProgramFileAndStatus) {
    Frame frame = make_frame(k_bank_setup, {}, {3});
    // not_found passes the gate, so no box is shown, the reply 3 is still waiting and the run ends
    // with 0.
    EXPECT_EQ(
        run_program(frame,
                    [](Frame& f) { check_file_status(f, files::status::not_found, "COAFIL"); }),
        0);
    EXPECT_EQ(run_program(frame,
                          [](Frame& f) {
                              // The second byte is the binary value 7, not the digit, so the box
                              // shows it as 9\007.
                              check_file_status(f, {'9', 7}, "COAFIL");
                          }),
              3); // the reply

    std::vector<testing::SeenBox> seen = boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "[SY - FILE OPERATION ERROR!]");
    EXPECT_EQ(seen[0].line_1, fixed_text(" Program SUMBRO   file error.", 80));
    EXPECT_EQ(seen[0].line_2, fixed_text(" File = COAFIL    Error = 9\\007", 80));
    // The status is blank again after the box, while the file name stays in its nine positions.
    EXPECT_EQ(frame.file_error.status, "     ");
    EXPECT_EQ(frame.file_error.file, "COAFIL   ");
}

TEST_F(Messages, StatusDisplay) {
    EXPECT_EQ(status_display("9D"), "9\\068");
    EXPECT_EQ(status_display(std::string{'9', '\x07'}), "9\\007");
    // The byte has to be taken as unsigned: as a signed char 0xFF would be -1 and not 255.
    EXPECT_EQ(status_display(std::string{'9', '\xFF'}), "9\\255");
    // A status that does not begin with 9 is shown as it stands, trailing blanks included.
    EXPECT_EQ(status_display("35   "), "35   ");
    Frame frame = make_frame(k_check_printing);
    frame.file_error.file = fixed_text("COMPFI", 9);
    frame.file_error.status = fixed_text("9D", 5);
    show_file_error(frame);
    EXPECT_EQ(boxes().at(0).line_1, fixed_text(" Program CHECKS   file error.", 80));
    EXPECT_EQ(boxes().at(0).line_2, fixed_text(" File = COMPFI    Error = 9\\068", 80));
}

TEST(FileStatusGate, PassesOrStopsByTheTable) {
    // Allowing a missing file changes the outcome of one row only, status 35. For statuses
    // beginning with 9 the second byte is a number, and here 65 and 68 pass while 4, 5 and 7 stop.
    struct Case {
        files::FileStatus status;
        bool passes;
        bool passes_when_missing_allowed;
    } cases[] = {
        {{'0', '0'}, true, true},   {{'0', '2'}, true, true},   {{'0', '5'}, true, true},
        {{'1', '0'}, true, true},   {{'2', '1'}, false, false}, {{'2', '2'}, true, true},
        {{'2', '3'}, true, true},   {{'2', '4'}, false, false}, {{'3', '0'}, false, false},
        {{'3', '5'}, false, true},  {{'3', '9'}, false, false}, {{'4', '1'}, false, false},
        {{'4', '6'}, false, false}, {{'4', '8'}, false, false}, {{'9', 65}, true, true},
        {{'9', 68}, true, true},    {{'9', 4}, false, false},   {{'9', 5}, false, false},
        {{'9', 7}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_status_passes(c.status, false), c.passes) << status_display(c.status.text());
        EXPECT_EQ(file_status_passes(c.status, true), c.passes_when_missing_allowed)
            << status_display(c.status.text());
    }
}

} // namespace
} // namespace vuro::frame
