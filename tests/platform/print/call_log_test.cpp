// The call log: every call with its block as passed and its result, read back.
#include "platform/print/call_log.hpp"
#include "platform/print/print_library.hpp"
#include "print_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::print {
namespace {

using namespace testing;

TEST(CallLog, EveryCallWithItsBlockAsPassedAndItsResult) {
    Installation installation;
    PrintOptions options = installation.options("abandon");
    options.call_log = installation.folder.path() / "calls.log";
    PrintLibrary library(options);
    std::vector<char> job = make_job_block(), printer = make_printer_block(125),
                      empty = make_empty_block();
    const std::vector<char> job_before = job, printer_before = printer;
    library.call(FunctionCode::start_job, job);
    library.call(FunctionCode::choose_printer, printer);
    library.call(FunctionCode::end_job, empty);

    const std::vector<LoggedCall> calls = read_call_log(options.call_log);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (LoggedCall{4, 0, std::string(job_before.begin(), job_before.end())}));
    EXPECT_EQ(calls[1],
              (LoggedCall{6, 8, std::string(printer_before.begin(), printer_before.end())}));
    EXPECT_EQ(calls[2], (LoggedCall{2, 5, "        "}));
    // The bytes a line carries: binary as \xNN, the backslash doubled.
    EXPECT_EQ(format_call({1, -17, std::string("a\\\0\xff", 4)}), "1 -17 4 a\\\\\\x00\\xff");
}

} // namespace
} // namespace vuro::print
