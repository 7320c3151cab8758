// The printer choice texts and where the choice and the call log come from.
#include "platform/print/call_log.hpp"
#include "platform/print/print_options.hpp"
#include "print_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::print {
namespace {

using namespace testing;

TEST(PrinterChoice, Texts) {
    struct Case {
        const char* text;
        std::optional<PrinterChoice> choice;
    };
    // Blanks around the text are dropped but those inside a folder are kept, and the kind must be
    // in small letters. "pdf" may stand alone, but once there is a colon something must follow it.
    // A CUPS name may hold a dash, dot or "@", yet is refused if it starts with a dash or holds a
    // semicolon.
    const Case cases[] = {
        {"pdf", PrinterChoice{PrinterKind::pdf, ""}},
        {" pdf \n", PrinterChoice{PrinterKind::pdf, ""}},
        {"pdf:/tmp/out dir", PrinterChoice{PrinterKind::pdf, "/tmp/out dir"}},
        {"cups:Office-2.lan@host", PrinterChoice{PrinterKind::cups, "Office-2.lan@host"}},
        {"abandon", PrinterChoice{PrinterKind::abandon, ""}},
        {"fail", PrinterChoice{PrinterKind::fail, ""}},
        {"", std::nullopt},
        {"pdf:", std::nullopt},
        {"cups:", std::nullopt},
        {"cups:-o evil", std::nullopt},
        {"cups:a;b", std::nullopt},
        {"PDF", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_printer_choice(c.text), c.choice) << c.text;
}

TEST(PrintOptions, EnvironmentBeforeSettingBeforeDefault) {
    {
        const ScopedEnv printer("VURO_PRINTER", "abandon");
        const ScopedEnv log("VURO_PRINT_LOG", "/tmp/calls.log");
        const PrintOptions options = PrintOptions::from_environment("/srv/vuro/", "cups:office");
        EXPECT_EQ(options.printer, "abandon");
        EXPECT_EQ(options.call_log, "/tmp/calls.log");
        EXPECT_EQ(options.install_folder, "/srv/vuro/");
        EXPECT_EQ(options.working_folder, std::filesystem::current_path());
    }
    // An empty variable counts as none, so the setting decides and loses its blanks; a setting of
    // blanks alone falls through to "pdf".
    const ScopedEnv no_printer("VURO_PRINTER", "");
    const ScopedEnv no_log("VURO_PRINT_LOG", "");
    EXPECT_EQ(PrintOptions::from_environment("", " cups:office ").printer, "cups:office");
    EXPECT_EQ(PrintOptions::from_environment("", "   ").printer, "pdf");
    EXPECT_TRUE(PrintOptions::from_environment("").call_log.empty());
}

// Three calls go through one library with a log, which is then read back and must list them in
// order. In the last check the length 4 keeps the NUL and the byte after it in the string, so both
// show up as \x00 and \xff.
TEST(CallLog, EveryCallWithItsBlockAsPassedAndItsResult) {
    Installation installation;
    PrintOptions options = installation.options("abandon");
    options.call_log = installation.folder.path() / "calls.log";
    PrintLibrary library(options);
    std::vector<char> job = make_job_block(), printer = make_printer_block(125), empty = make_empty_block();
    // The blocks are passed as writable vectors, so copies are taken first to compare the log with
    // what went in.
    const std::vector<char> job_before = job, printer_before = printer;
    library.call(FunctionCode::start_job, job);
    library.call(FunctionCode::choose_printer, printer);
    library.call(FunctionCode::end_job, empty);

    const std::vector<LoggedCall> calls = read_call_log(options.call_log);
    ASSERT_EQ(calls.size(), 3u);
    // Each record is the function's number, its result and the block: start_job is 4 with result
    // 0, choose_printer 6 with 8, and end_job 2 with 5.
    EXPECT_EQ(calls[0], (LoggedCall{4, 0, std::string(job_before.begin(), job_before.end())}));
    EXPECT_EQ(calls[1],
              (LoggedCall{6, 8, std::string(printer_before.begin(), printer_before.end())}));
    EXPECT_EQ(calls[2], (LoggedCall{2, 5, "        "}));
    // The bytes a line carries: binary as \xNN, the backslash doubled.
    EXPECT_EQ(format_call({1, -17, std::string("a\\\0\xff", 4)}), "1 -17 4 a\\\\\\x00\\xff");
}

}  // namespace
}  // namespace vuro::print
