/*
 * Checks the services through which a program deals with its host: arguments, clock, exit status,
 * file lookup, and running other programs. The first three need no files; the rest share a fixture
 * with an install and a work folder, where a built program is installed before it is run. Files
 * and programs are named in the host's way, with backslashes, and found on the local disk. A
 * called program hands back a return code and its changes to the block, while a started one runs
 * on its own, so that test polls for the file it writes.
 */
#include "frame/host_parameter_block.hpp"
#include "platform/runtime/arguments.hpp"
#include "platform/runtime/call_program.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/file_exist.hpp"
#include "platform/runtime/process_starter.hpp"
#include "platform/runtime/stop_run.hpp"
#include "records/codec.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace vuro::runtime {
namespace {

using frame::testing::built_program;
using vuro::test::write_file;
using vuro::test::zombie_children;

TEST(Arguments, FillFixedLengthItemsInOrder) {
    Arguments arguments(std::vector<std::string>{"12", "a-value-longer-than-five"});
    // next(n) pads a short value with blanks and cuts a long one. What was cut off is lost: after
    // "a-val" the next call does not go on with the rest.
    EXPECT_EQ(arguments.next(3), "12 ");
    EXPECT_EQ(arguments.next(5), "a-val");
    EXPECT_EQ(arguments.next(4), "    "); // none left
}

TEST(Clock, AFixedMomentGivesDateAndTimeOfDay) {
    // The moment is 14 digits: the first six are the date, 250131, and the last eight the time,
    // 09301542. Thirteen digits, or a letter among fourteen characters, are refused.
    Clock clock("25013109301542");
    EXPECT_EQ(clock.date(), "250131");
    EXPECT_EQ(clock.time_of_day(), "09301542");
    EXPECT_THROW(Clock("2501310930154"), std::invalid_argument);
    EXPECT_THROW(Clock("2501310930154x"), std::invalid_argument);
    // Without a fixed moment the real time is used, so only the length and the digits can be
    // checked.
    EXPECT_EQ(Clock().date().size(), 6u);
    EXPECT_EQ(Clock().time_of_day().find_first_not_of("0123456789"), std::string::npos);
}

TEST(StopRun, ExitStatusKeepsFailuresNonZero) {
    EXPECT_EQ(exit_status(0), 0);
    EXPECT_EQ(exit_status(2), 2);
    EXPECT_EQ(exit_status(255), 255);
    EXPECT_EQ(exit_status(256), 255); // would wrap round to success
    EXPECT_EQ(exit_status(-1), 255);
    try {
        // stop_run ends a program by throwing, so the return code travels in the exception to
        // whoever catches it.
        stop_run(3);
    } catch (const StopRun& end) {
        EXPECT_EQ(end.return_code(), 3);
    }
}

class RuntimeFiles : public frame::testing::FrameFixture {};

TEST_F(RuntimeFiles, FileExistGivesTheSizeOfARegularFileOnly) {
    write_file(work() / "MSIGNED" / "SIG1.BMP", "12345");
    FileCheck found = check_file_exist("MSIGNED\\sig1.bmp"); // the host's names ignore case
    EXPECT_EQ(found.result, 0);
    EXPECT_EQ(found.details.size, 5u);
    EXPECT_GE(found.details.year, 2000);

    // A folder is answered like a missing file: a nonzero result and size 0.
    for (const char* path : {"MSIGNED\\NONE.BMP", "MSIGNED"}) {
        FileCheck missing = check_file_exist(path);
        EXPECT_NE(missing.result, 0) << path;
        EXPECT_EQ(missing.details.size, 0u) << path;
    }
}

TEST_F(RuntimeFiles, ACalledProgramChangesTheCallersBlock) {
    install_program("frame_test_probe", "SYOBJ/CMDATA");
    frame::host_block::Block block = frame::host_block::initial();
    std::string host_path = install_setting() + "SYOBJ\\CMDATA";
    // 7 is the probe's own return code, passed through. A program that does not exist gives
    // k_program_not_found instead, so a caller can tell the two apart.
    EXPECT_EQ(call_program(host_path, block), 7);
    std::string_view bytes(block.data(), block.size());
    EXPECT_EQ(records::get_text(bytes, frame::host_block::protected_change_flag), "Y");
    EXPECT_EQ(records::get_text(bytes, frame::host_block::account_suffix_flag), "Y");
    EXPECT_EQ(records::get_text(bytes, frame::host_block::host_flags), "NNY"); // the rest as it was

    EXPECT_EQ(call_program(install_setting() + "SYOBJ\\MISSING", block), k_program_not_found);
}

TEST_F(RuntimeFiles, TheStandInsReceiveTheBlock) {
    install_program("host_cmdata", "SYOBJ/CMDATA");
    install_program("host_ackreg", "APOBJ/ACKREG");
    frame::host_block::Block block = frame::host_block::initial();
    records::put_text(block, frame::host_block::run_mode, "8 ");
    records::put_text(block, frame::host_block::host_request_path, "REQ\\CHECKS.REQ");
    const frame::host_block::Block before = block;

    EXPECT_EQ(call_program(install_setting() + "SYOBJ\\CMDATA", block), 0);
    // This program must leave the whole block as it was.
    EXPECT_EQ(block, before);
    EXPECT_EQ(call_program(install_setting() + "APOBJ\\ACKREG", block), 0);
    EXPECT_EQ(call_program(install_setting() + "APOBJ\\ACKREG", block), 0);
    std::ifstream log(work() / "ACKREG.LOG");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    // Each call adds one line and keeps the earlier ones. The two blanks are the one that fills
    // the run mode "8 " and the separator after it.
    EXPECT_EQ(text, "8  REQ\\CHECKS.REQ\n8  REQ\\CHECKS.REQ\n");
}

TEST_F(RuntimeFiles, CommandLinesSplitIntoProgramAndArguments) {
    std::filesystem::create_directories(work() / "my vuro" / "UTILOBJ");
    // The file has to exist: an unquoted path with a blank is recognised in case 1.4 only by
    // finding it on disk. In case 1.2 nothing called "A B" exists, so the line splits at the
    // blank, and the zero byte ends it.
    write_file(work() / "my vuro" / "UTILOBJ" / "X.EXE", "");
    struct Case {
        const char* id;
        std::string line;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"1.1",
         "\\VURO2000\\UTILOBJ\\SETPARNT.EXE 01234 /PH:C /VI:T   ",
         "\\VURO2000\\UTILOBJ\\SETPARNT.EXE",
         {"01234", "/PH:C", "/VI:T"}},
        {"1.2", std::string("A B") + '\0' + " ignored", "A", {"B"}},
        {"1.3",
         "\"my vuro\\UTILOBJ\\X.EXE\" \"two words\" 3",
         "my vuro\\UTILOBJ\\X.EXE",
         {"two words", "3"}},
        {"1.4",
         "my vuro\\UTILOBJ\\X.EXE 5",
         "my vuro\\UTILOBJ\\X.EXE",
         {"5"}}, // found by its blanks
        {"1.5", "     ", "", {}},
    };
    for (const Case& c : cases) {
        CommandLine split = split_command_line(c.line);
        EXPECT_EQ(split.program, c.program) << c.id;
        EXPECT_EQ(split.arguments, c.arguments) << c.id;
    }
}

TEST_F(RuntimeFiles, AStartedProgramRunsOnItsOwn) {
    install_program("frame_test_probe", "UTILOBJ/PROBE.EXE");
    ProcessStarter starter;
    // A result of 32 or more means started; lower values are failures.
    EXPECT_GE(starter.start(install_setting() + "UTILOBJ\\PROBE.EXE 01234 /PH:C"), 32);
    // Both waiting loops share this one deadline, so the test cannot hang when the program never
    // writes or never ends.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(work() / "PROBE.ARGS") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream args(work() / "PROBE.ARGS");
    std::string text((std::istreambuf_iterator<char>(args)), {});
    EXPECT_EQ(text, "01234\n/PH:C\n");
    // Once it has ended it is waited for while the starter's program goes on.
    while (zombie_children(::getpid()) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(zombie_children(::getpid()), 0);

    EXPECT_EQ(starter.start(install_setting() + "UTILOBJ\\MISSING.EXE 1"), k_start_file_not_found);
    EXPECT_EQ(starter.start(""), k_start_file_not_found);
    write_file(install() / "UTILOBJ" / "PLAIN.TXT", "not a program");
    // The file exists but cannot be run, so the start fails here too.
    EXPECT_LT(starter.start(install_setting() + "UTILOBJ\\PLAIN.TXT"), 32);
}

} // namespace
} // namespace vuro::runtime
