// What the run does with the paths it is given: a file named as the request file that is not
// one is left untouched, every record of one that names a community is a request, and a work
// file that is a symbolic link is never followed.
#include "tests/checks/run/check_run_fixture.hpp"
#include "tests/support/test_support.hpp"

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;

const std::string k_check_run = print_options('0', "250131");
const std::string k_reprint_file = print_options('0', "250131", '2');

class RequestPaths : public CheckRunTest {};

TEST_F(RequestPaths, AFileThatIsNotARequestFileIsLeftUntouched) {
    const std::string request = RequestLine{}.text();
    struct Case {
        const char* id;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"a line longer than a record", request + "X\n", "longer than 139"},
        {"a NUL byte", request.substr(0, 60) + std::string(1, '\0') + request.substr(61) + "\n",
         "control byte"},
        {"a tab", "notes\tabout the checks\n", "control byte"},
        {"prose",
         "These are the minutes of the board meeting of the twelfth of January, at which\n"
         "the board decided to pay the landscaper and the pool service from bank 01.\n",
         "no line names a community whose data folder is here, or a bank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        test::write_file(work() / "REQ.TXT", c.text);
        const Outcome out = run("5 ", k_check_run);
        EXPECT_NE(out.exit_code, 0);
        EXPECT_NE(out.err.find("is not a request file"), std::string::npos) << out.err;
        EXPECT_NE(out.err.find(c.why), std::string::npos) << out.err;
        EXPECT_EQ(test::read_file(work() / "REQ.TXT"), c.text);
        EXPECT_EQ(last_check_used("01"), "001000");
        EXPECT_TRUE(dump("12\\APCHKF.DAT", "APCHKF").empty());
        EXPECT_TRUE(print_calls().empty());
    }
}

TEST_F(RequestPaths, EveryRecordThatNamesACommunityIsARequest) {
    // A bank code that is not on file, and fields in the host's own forms, which the run
    // overwrites.
    const RequestLine letters{.bank = "X1"};
    const RequestLine no_bank{.bank = ""};
    const RequestLine host_fields{.first_check = "00100A",
                                  .count = "    12",
                                  .total = "12345",
                                  .status_word = "ON HOLD",
                                  .status_code = "5"};
    write_requests({letters, no_bank, host_fields});
    const Outcome out = run("5 ", k_check_run);
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_EQ(requests(), (std::vector<std::string>{marked(letters, "FILE ERR", "5 ").text(),
                                                    marked(no_bank, "FILE ERR", "5 ").text(),
                                                    k_printed.text()}));
    EXPECT_EQ(last_check_used("01"), "001004");

    // Alone in its file, too: a request of no bank, or of a community whose folder is not here.
    for (const RequestLine& alone :
         {no_bank, RequestLine{.community = "99"}, RequestLine{.community = "1/2"}}) {
        SCOPED_TRACE(alone.community + ", bank \"" + alone.bank + "\"");
        write_requests({alone});
        ASSERT_EQ(run("5 ", k_check_run).exit_code, 0);
        EXPECT_EQ(requests(), std::vector<std::string>{marked(alone, "FILE ERR", "5 ").text()});
    }
}

TEST_F(RequestPaths, AWorkFileThatIsASymbolicLinkIsNeverFollowed) {
    // A full page of 4000 characters, the length of a stored page, so the link's target would pass
    // as page data and the reprint has only the link to fail on.
    const std::string page(4000, 'P');
    test::write_file(root() / "outside.txt", page + "\n");
    fs::create_symlink(root() / "outside.txt", host_file("12\\ZK000001.DAT"));
    const RequestLine linked{.work_file_path = "12\\ZK000001.DAT",
                             .first_check = "001001",
                             .last_check = "001005",
                             .status_word = "PRINTED",
                             .status_code = "7"};
    write_requests({linked});
    ASSERT_EQ(run("7 ", k_reprint_file).exit_code, 0);
    // Only the code turns from 7 to 9; the word stays "PRINTED" because the earlier printing still
    // stands.
    RequestLine failed = linked;
    failed.status_code = "9";
    EXPECT_EQ(requests(), std::vector<std::string>{failed.text()});
    EXPECT_TRUE(printed_pages().empty());
    // A status run deletes the request's work file: the link goes, never what it names.
    write_requests({linked});
    ASSERT_EQ(run("8 ", k_check_run).exit_code, 0);
    // is_symlink looks at the link itself, where fs::exists would follow it and answer for the
    // target.
    EXPECT_FALSE(fs::is_symlink(host_file("12\\ZK000001.DAT")));
    EXPECT_EQ(test::read_file(root() / "outside.txt"), page + "\n");
}

} // namespace
} // namespace vuro::checks::testing
