/*
 * Runs the start, the close-down and the host-program call of a frame against a temporary
 * installation folder, and checks the parameter block, the return code and the boxes shown. The
 * fixture links the probe program in as SYOBJ/CMDATA. The probe sets two flags in the block and
 * ends with 7, so a 7 in the return code shows that it ran. Procedures that end the run are called
 * through run_program, which turns the stop into a status. Most frames get their clock, answers
 * and arguments from the fixture; one test takes them from environment variables and an argument
 * list instead.
 */
#include "frame/host_programs.hpp"
#include "frame/messages.hpp"
#include "frame/panel_files.hpp"
#include "frame/program_start.hpp"
#include "platform/runtime/call_program.hpp"
#include "platform/runtime/stop_run.hpp"
#include "platform/ui/script/toolkit.hpp"
#include "records/codec.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vuro::frame {
namespace {

using testing::FrameFixture;

// The field comes back at its full width, blanks included, which is why shorter expected values
// are padded with fixed_text.
std::string_view text(const Frame& frame, const records::Field& field) {
    return records::get_text({frame.block.data(), frame.block.size()}, field);
}

// The exit status of a procedure that ends the run.
template <typename Procedure> int exit_of(Frame& frame, Procedure procedure) {
    // run_program catches the end of the run and returns its status. The failure line is reached
    // only if the procedure returns normally.
    return run_program(frame, [&](Frame& f) {
        procedure(f);
        ADD_FAILURE() << "the run did not end";
    });
}

// The position gives the meaning: community code, a folder that has no effect, the third value,
// screen height, screen width, community name and the access-denied flag.
const std::vector<std::string> k_arguments{"12",    "C:\\SOMEWHERE\\ELSE\\", "0042", "00480",
                                           "00640", "Seaside Villas",        "Y"};

class ProgramStart : public FrameFixture {
  protected:
    // Each test has a fixture and folder of its own, so a test may remove a panel file or change
    // the setting without disturbing the others.
    void SetUp() override {
        use_install_folder();
        install_panel_files();
        install_program("frame_test_probe", "SYOBJ/CMDATA");
    }
};

TEST_F(ProgramStart, FillsTheBlockFromTheArgumentsAndTheHostProgram) {
    Frame frame = make_frame(k_bank_setup, k_arguments);
    start_program(frame);

    // The expected block starts from the initial one and the whole block is compared, so a byte
    // changed outside the fields listed here also fails the test.
    host_block::Block expected = host_block::initial();
    auto put = [&](const records::Field& field, std::string_view value) {
        records::put_text(expected, field, value);
    };
    // "SY", " - ", the title in 30 characters, two blanks, the code, " - ", blanks.
    put(host_block::title_line, fixed_text("SY - Bank accounts", 37) + "12  - ");
    put(host_block::community_code, "12 ");
    put(host_block::data_folder, "12\\"); // the second argument has no effect
    put(host_block::argument_3_value, "0042");
    put(host_block::screen_height, "00480");
    put(host_block::screen_width, "00640");
    put(host_block::community_name, "Seaside Villas");
    put(host_block::access_denied_flag, "Y");
    put(host_block::run_date, "250131");
    put(host_block::protected_change_flag, "Y"); // the host program's fields come back
    put(host_block::account_suffix_flag, "Y");
    EXPECT_EQ(std::string_view(frame.block.data(), frame.block.size()),
              std::string_view(expected.data(), expected.size()));
    EXPECT_EQ(text(frame, host_block::title_line).substr(37, 3), "12 "); // +129
    EXPECT_EQ(frame.return_code, 7);
    EXPECT_EQ(frame.file_error.program, "SUMBRO   ");
    EXPECT_TRUE(boxes().empty());
}

// The code is cut to three characters and then ends at its first blank: "ABCD" gives "ABC\" and "1
// 3" gives "1\". A blank code leaves the backslash alone.
TEST_F(ProgramStart, DataFolderIsTheCodeUpToItsFirstBlank) {
    struct Case {
        const char* code;
        const char* folder;
    } cases[] = {
        {"12 ", "12\\"}, {"1 3", "1\\"}, {"   ", "\\"}, {"ABC", "ABC\\"}, {"ABCD", "ABC\\"}};
    for (const Case& c : cases) {
        Frame frame = make_frame(k_bank_setup, {c.code, "other"});
        start_program(frame);
        EXPECT_EQ(text(frame, host_block::data_folder), fixed_text(c.folder, 50)) << c.code;
        EXPECT_EQ(data_folder_for(c.code), fixed_text(c.folder, 50)) << c.code;
    }
}

// Letters or digits must start at the first character, with nothing but blanks after them. "1 3"
// is turned down here although data_folder_for makes "1\" of it, so building the folder name does
// not include this check.
TEST_F(ProgramStart, OnlyLettersAndDigitsMakeACommunityFolder) {
    struct Case {
        const char* code;
        bool valid;
    } cases[] = {{"12 ", true},  {"A1B", true},   {"7  ", true},  {"   ", false}, {"1 3", false},
                 {" 12", false}, {"..\\", false}, {"1/2", false}, {"-1 ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(is_valid_community_code(c.code), c.valid) << c.code;
}

TEST_F(ProgramStart, TheCheckRunsTitleLine) {
    Frame frame = make_frame(k_check_printing);
    records::put_text(frame.block, host_block::title_line, "");
    records::put_text(frame.block, host_block::community_code, "7");
    build_title_line(frame);
    EXPECT_EQ(text(frame, host_block::title_line),
              fixed_text(fixed_text("AP - A/P Checks", 37) + "7   - ", 80));
}

// The 7 left by the host program must not become the exit status: closing down replaces it with
// the panel library's answer, 0.
TEST_F(ProgramStart, CloseDownEndsWithThePanelLibrarysAnswer) {
    Frame frame = make_frame(k_bank_setup, k_arguments);
    start_program(frame);
    ASSERT_EQ(frame.return_code, 7); // the host program's result
    EXPECT_EQ(exit_of(frame, close_down_program), 0);
    EXPECT_EQ(frame.platform.panels.active(), nullptr); // the library has ended
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProgramStart, AMissingMainPanelFileShowsItsBoxAtStartAndAtTheEnd) {
    std::filesystem::remove(install() / "VURO.PAN");
    // The two boxes are answered with 5 and 6, yet the run ends with 0, so neither answer gets
    // through to the status.
    Frame frame = make_frame(k_bank_setup, k_arguments, {5, 6});
    start_program(frame);
    EXPECT_EQ(text(frame, host_block::run_date), "250131"); // the start goes on
    EXPECT_EQ(exit_of(frame, close_down_program), 0);
    std::vector<testing::SeenBox> seen = boxes();
    ASSERT_EQ(seen.size(), 2u);
    for (const testing::SeenBox& box : seen) {
        EXPECT_EQ(box.title, "[SY - VURO MESSAGE]");
        EXPECT_EQ(box.line_1, fixed_text("[VURO.PAN File Open Error", 80));
    }
}

TEST_F(ProgramStart, RunProgramReturnsTheCodeThatEndedTheRun) {
    Frame frame = make_frame(k_check_printing);
    EXPECT_EQ(run_program(frame, [](Frame& f) { f.return_code = 4; }), 4);
    EXPECT_EQ(run_program(frame,
                          [](Frame& f) {
                              f.return_code = 9;
                              stop_run(f);
                          }),
              9);
    // A status above 255 is held at 255. Taken modulo 256, 300 would have come out as 44.
    EXPECT_EQ(run_program(frame, [](Frame&) { runtime::stop_run(300); }), 255);
}

// A failed script step turns a status of 0 into k_script_failed_status, but a status the run has
// set itself, such as 7, is kept.
TEST_F(ProgramStart, AFailedScriptStepFailsTheRun) {
    struct Case {
        const char* script;
        int return_code;
        int status;
    };
    const Case cases[] = {
        {"box \"OK to delete\" 1\n", 0, 0},
        {"box \"Saved\" 1\n", 0, k_script_failed_status}, // another box is shown
        {"box \"Saved\" 1\n", 7, 7},                      // the run's own failure stays
    };
    for (const Case& c : cases) {
        std::ostringstream errors;
        std::shared_ptr<ui::Toolkit> toolkit = ui::make_script_toolkit(
            ui::parse_script(c.script), work() / "transcript.jsonl", errors);
        Frame frame = make_frame(k_bank_setup, {}, {}, toolkit);
        EXPECT_EQ(run_program(frame,
                              [&](Frame& f) {
                                  f.message_text = fixed_text("OK to delete ?", 80);
                                  ask_yes_no(f);
                                  // Set after the box, so that the case's value and not something
                                  // left by the box call is the code the run ends with.
                                  f.return_code = c.return_code;
                              }),
                  c.status)
            << c.script;
        // The standard-error line of the failure stays.
        const bool failed = std::string_view(c.script).find("Saved") != std::string_view::npos;
        EXPECT_EQ(errors.str().starts_with("script step failed, line 1:"), failed) << c.script;
    }
}

// Sets environment variables for one test and puts the old values back.
class Environment {
  public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // name is kept as a pointer, so it must outlive this object, as a literal does.
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~Environment() {
        for (const auto& [name, value] : m_saved)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(ProgramStart, TheEnvironmentSetsUpARun) {
    std::filesystem::remove(install() / "VURO.PAN");
    testing::write_file(work() / "answers", "5\n");
    Environment environment;
    environment.set("VURO_SETTINGS", settings_folder().string());
    environment.set("VURO_NOW", "24022911300000");
    environment.set("VURO_MSGBOX_ANSWERS", (work() / "answers").string());
    const char* argv[] = {"sumbro", "7", "", "", "", "", "Hill Court", "N"};
    Frame frame(k_bank_setup, Platform::from_environment(8, argv));

    // Called before start_program because the answer file has a single line: this box takes the 5,
    // and the box that the start shows for the same missing file finds no answer left.
    open_vuro_pan(frame);
    EXPECT_EQ(frame.return_code, 5); // the box's answer from the file
    start_program(frame);
    EXPECT_EQ(text(frame, host_block::run_date), "240229");
    EXPECT_EQ(text(frame, host_block::community_name), fixed_text("Hill Court", 30));
    EXPECT_EQ(frame.return_code,
              7); // the installation folder from the settings found the host program
}

// The setting is 11 + 60 + 1 = 72 characters long, so the cut path does not lead to the linked
// program. The flag stays blank because the probe never ran.
TEST_F(ProgramStart, AHostProgramPathThatDoesNotFitNamesNoProgram) {
    set_setting("Install", install_setting() + std::string(60, 'x') + "/"); // cut to 50 characters
    Frame frame = make_frame(k_bank_setup);
    call_host_program(frame, k_common_data_program);
    EXPECT_EQ(frame.return_code, runtime::k_program_not_found);
    EXPECT_EQ(text(frame, host_block::protected_change_flag), " ");
}

} // namespace
} // namespace vuro::frame
