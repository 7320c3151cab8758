// Failures inside a check run: a request whose pages or data cannot be stored whole ends
// "FAILED" / "9" with its checks taken back, and nothing of it stays half-stored.
#include "tests/checks/run/check_run_fixture.hpp"
#include "tests/support/test_support.hpp"

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;

const std::string k_check_run = print_options('0', "250131");

class RunFailures : public CheckRunTest {
  protected:
    // The request failed and the community is as the host left it.
    void expect_taken_back() {
        const std::vector<std::string> lines = requests();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(101, 29), "000000000000000.00FAILED    9");
        EXPECT_EQ(last_check_used("01"), "001000");
        EXPECT_TRUE(dump("12\\APCHKF.DAT", "APCHKF").empty());
        for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN"))
            EXPECT_EQ(v["PAID_CHECK_NUMBER"], "      ") << v["VOUCHER_NUMBER"];
        EXPECT_TRUE(printed_pdfs().empty());
        EXPECT_FALSE(fs::exists(host_file("12\\ZK301542.DAT")));
    }
};

TEST_F(RunFailures, AJournalOrPagesThatCannotBeSavedTakeTheChecksBack) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    struct Case {
        const char* id;
        const char* fault; // the system call that fails: the journal is renamed into place
                           // when it is made, the PDF linked into place when it is saved
        const char* message;
    };
    for (const Case& c : {Case{"journal", "inject=rename:error=EIO:when=1", "could not be stored"},
                          Case{"pdf", "inject=link:error=ENOSPC:when=1", "could not be saved"}}) {
        SCOPED_TRACE(c.id);
        write_requests({RequestLine{}});
        const Outcome out = run_traced({"-e", c.fault}, "5 ", k_check_run);
        EXPECT_EQ(out.exit_code, 0) << out.err;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        expect_taken_back();
        // Nothing of the failed request is left in the printer's folder or the data folder.
        EXPECT_TRUE(!fs::exists(root() / "prints") || fs::is_empty(root() / "prints"));
        EXPECT_FALSE(fs::exists(host_file("12\\CHKRUN3031.JNL")));
    }
}

TEST_F(RunFailures, AnOutcomeThatCannotBeWrittenIsWrittenByTheNextRun) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    write_requests({RequestLine{.selected = " "}});
    // The second rename puts the rewritten request file in place, after the pages are saved.
    const Outcome out = run_traced({"-e", "inject=rename:error=EIO:when=2"}, "5 ", k_check_run);
    EXPECT_NE(out.err.find("the next run writes it"), std::string::npos) << out.err;
    EXPECT_EQ(requests()[0].substr(119, 11), std::string(11, ' '));
    EXPECT_EQ(last_check_used("01"), "001004");
    // A run that treats no request (nothing is selected for mode "8 ") settles it.
    const Outcome next = run("8 ", k_check_run);
    EXPECT_NE(next.err.find("marked as printed"), std::string::npos) << next.err;
    RequestLine printed = k_printed;
    printed.selected = " ";
    EXPECT_EQ(requests()[0], printed.text());
    EXPECT_EQ(printed_pdfs().size(), 1u);
    EXPECT_FALSE(fs::exists(host_file("12\\CHKRUN3031.JNL")));
}

// Killed just after its journal was deleted, before the journal's lock file went; another run
// died while it rewrote the request file: the next start removes what they left.
TEST_F(RunFailures, WhatKilledRunsLeftBesideTheirFilesGoesAtTheNextStart) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    write_requests({RequestLine{}});
    const fs::path journal = host_file("12\\CHKRUN3031.JNL");
    const fs::path lock = journal.string() + ".lck";
    run_traced({"-P", "12/CHKRUN3031.JNL.lck", "-e", "inject=unlink,unlinkat:signal=KILL:when=1"},
               "5 ", k_check_run);
    ASSERT_FALSE(fs::exists(journal));
    ASSERT_TRUE(fs::exists(lock));
    const fs::path copy = work() / ("REQ.TXT.new" + std::to_string(vuro::test::ended_process_id()));
    vuro::test::write_file(copy, requests()[0] + "\n");

    const Outcome next = run("8 ", k_check_run);
    EXPECT_EQ(next.exit_code, 0) << next.err;
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(requests()[0].substr(119, 11), "PRINTED   7");
}

TEST_F(RunFailures, AFileErrorThatCannotBeWrittenIsSaidAndTheRequestStaysAsItWas) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    remove_file("12\\COMPFI.DAT"); // the request ends "FILE ERR"
    write_requests({RequestLine{}});
    const std::vector<std::string> before = requests();
    // A full disk: the rewritten request file cannot be put in place.
    const Outcome out = run_traced({"-e", "inject=rename:error=ENOSPC"}, "5 ", k_check_run);
    EXPECT_EQ(out.exit_code, 0) << out.err;
    EXPECT_NE(out.err.find("the outcome of the request on line 1 could not be written; the"
                           " request stays as it was"),
              std::string::npos)
        << out.err;
    EXPECT_EQ(requests(), before);
}

TEST_F(RunFailures, ARunStoppedAfterAPrintedRequestKeepsTheRequestFile) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    load_community("13");
    // The first request prints; the second's work file cannot be made, which stops the run
    // before the third.
    write_requests({RequestLine{}, RequestLine{.community = "13"}, RequestLine{}});
    const Outcome out = run_traced({"-P", "13/ZK301542.DAT", "-e", "inject=openat:error=ENOSPC"},
                                   "5 ", k_check_run);
    EXPECT_EQ(out.exit_code, 0) << out.err;
    ASSERT_TRUE(request_file_exists()) << out.err;
    const std::vector<std::string> lines = requests();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], k_printed.text());
    EXPECT_EQ(lines[1].substr(119, 11), "FAILED    9");
    EXPECT_EQ(lines[2], RequestLine{}.text()); // not read after the stop
}

} // namespace
} // namespace vuro::checks::testing
