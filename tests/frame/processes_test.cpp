/*
 * Checks the commands built for utility programs and what a start leaves behind. A command stands
 * in frame.process.command, starting it sets start_result, and 32 or more means that the program
 * started. Test programs are installed under the utilities' names so that a start can succeed.
 */
#include "frame/processes.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::frame {
namespace {

class Processes : public testing::FrameFixture {};

TEST_F(Processes, WindowUtilityCommandHasTheHandleInFiveDigits) {
    Frame frame = make_frame(k_bank_setup); // no "Install": the default folder
    frame.window_handle_text = "01234";
    run_setparnt(frame);
    EXPECT_EQ(frame.process.command,
              fixed_text("\\VURO2000\\UTILOBJ\\SETPARNT.EXE 01234 /PH:C /VI:T", 300));
    EXPECT_LT(frame.process.start_result, 32); // no such folder here; ignored
    EXPECT_TRUE(boxes().empty());

    use_install_folder();
    install_program("host_setparnt", "UTILOBJ/SETPARNT.EXE");
    Frame check_run = make_frame(k_check_printing);
    check_run.window_handle_text = "00007";
    run_setparnt(check_run);
    // The check run's command field holds 127 characters where the bank setup's holds 300.
    EXPECT_EQ(check_run.process.command,
              fixed_text(install_setting() + "UTILOBJ\\SETPARNT.EXE 00007 /PH:C /VI:T", 127));
    EXPECT_GE(check_run.process.start_result, 32);
}

TEST_F(Processes, AFailedStartShowsTheFirstFiftyFourCharactersOfTheCommand) {
    Frame frame = make_frame(k_bank_setup);
    std::string command = "\\NO\\SUCH\\FOLDER\\UTILOBJ\\SIGACTIV " + std::string(40, '9');
    frame.process.command = fixed_text(command, 300);
    // A leftover value that this start cannot produce, so the 0 below shows that a failed start
    // clears it.
    frame.process.kept_result = 99;
    start_process(frame);
    EXPECT_LT(frame.process.start_result, 32);
    EXPECT_EQ(frame.process.kept_result, 0);
    // The words take 26 of the 80 positions, which leaves 54 for the command; in the box the
    // bracket costs one more, so 53 are seen.
    EXPECT_EQ(frame.message_text, "Error on creating process " + command.substr(0, 54));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].line_1, "[Error on creating process " + command.substr(0, 53));
}

TEST_F(Processes, AStartedUtilityKeepsItsResult) {
    install_program("host_setparnt", "UTILOBJ/SIGACTIV");
    Frame frame = make_frame(k_bank_setup);
    frame.process.command = fixed_text(install_setting() + "UTILOBJ\\SIGACTIV", 300);
    start_process(frame);
    EXPECT_GE(frame.process.kept_result, 32);
    EXPECT_EQ(frame.process.kept_result, frame.process.start_result);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
} // namespace vuro::frame
