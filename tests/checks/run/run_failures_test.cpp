// Failures inside a check run: a request whose pages or data cannot be stored whole ends
// "FAILED" / "9" with its checks taken back, and nothing of it stays half-stored.
#include "tests/checks/run/check_run_fixture.hpp"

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

TEST_F(RunFailures, PagesThatCannotBeSavedTakeTheirChecksBack) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    write_requests({RequestLine{}});
    // The first rename of the run is the one that puts the request's PDF in place.
    const Outcome out =
        run_traced({"-e", "inject=rename:error=EIO:when=1"}, "5 ", k_check_run);
    EXPECT_EQ(out.exit_code, 0) << out.err;
    EXPECT_NE(out.err.find("could not be saved"), std::string::npos) << out.err;
    expect_taken_back();
    // Nothing of the failed part is left in the printer's folder.
    EXPECT_TRUE(fs::is_empty(root() / "prints"));
}

} // namespace
} // namespace vuro::checks::testing
