// The data files of a request: a file that does not open, or a first read that finds nothing,
// marks the request "FILE ERR"; a bank without its MICR record is "NO MICR" in the print
// modes only.
#include "tests/checks/run/check_run_fixture.hpp"

#include <fstream>

namespace vuro::checks::testing {
namespace {

const std::string k_check_run = print_options('0', "250131");
const std::string k_reprint = print_options('0', "250131", '1');

// A request as the host hands it to mode "7 ": a range, a count and a total of its own.
const RequestLine k_host_request{
    .first_check = "000900", .last_check = "000903", .count = "000003", .total = "000000010.00"};

class OpeningTable : public CheckRunTest {};

TEST_F(OpeningTable, EachFileThatDoesNotOpenMarksTheRequest) {
    const struct Case {
        const char* file;
        const char* mode;
        const char* word; // nullptr: the request goes on to its run
    } cases[] = {
        {"COMPFI", "5 ", "FILE ERR"}, {"SYCTLF", "5 ", "FILE ERR"}, {"VENDOR", "5 ", "FILE ERR"},
        {"COAFIL", "5 ", "FILE ERR"}, {"VENACT", "5 ", "FILE ERR"}, {"APOPEN", "5 ", "FILE ERR"},
        {"APCHKF", "5 ", "FILE ERR"}, {"CSHACT", "5 ", "FILE ERR"}, {"GLTRXS", "5 ", "FILE ERR"},
        {"APOPEN", "7 ", "FILE ERR"}, {"APCHKF", "8 ", "FILE ERR"}, {"CSHKRN", "5 ", "NO MICR"},
        {"CSHKRN", "7 ", "NO MICR"},  {"CSHKRN", "8 ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in mode " + c.mode);
        remove_file("12\\" + std::string(c.file) + ".DAT");
        write_requests({k_host_request});
        const Outcome out = run(c.mode, std::string_view(c.mode) == "7 " ? k_reprint : k_check_run);
        EXPECT_EQ(out.exit_code, 0) << out.err;
        RequestLine expected = marked(k_host_request, c.word ? c.word : "", c.mode);
        if (!c.word) { // the status run voided the range
            expected.status_code = "";
            expected.selected = "X";
        }
        EXPECT_EQ(requests(), std::vector<std::string>{expected.text()});
        EXPECT_TRUE(print_calls().empty());
        load_community_file(c.file);
        EXPECT_EQ(voucher("000010")["PAID_CHECK_NUMBER"], "      ");
    }
}

TEST_F(OpeningTable, ADamagedDataFileIsNamedWithItsStatus) {
    struct Damage {
        const char* what;
        void (*damage)(const std::filesystem::path& file);
        const char* status;
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         },
         "30"},
        {"a damaged header",
         [](const std::filesystem::path& f) {
             std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
             out << std::string(100, '\xA5');
         },
         "39"},
    };
    for (const char* file : {"APOPEN", "APCHKF", "CSHACT"})
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(file) + ", " + d.what);
            const std::string host_path = "12\\" + std::string(file) + ".DAT";
            d.damage(host_file(host_path));
            write_requests({RequestLine{}, RequestLine{.bank = "02"}});
            const Outcome out = run("5 ", k_check_run);
            EXPECT_EQ(out.exit_code, 0) << out.err;
            const std::vector<std::string> lines = requests();
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], marked(RequestLine{}, "FILE ERR", "5 ").text());
            EXPECT_EQ(lines[1], marked(RequestLine{.bank = "02"}, "FILE ERR", "5 ").text());
            // Both requests name it: the second one, of bank 02, finds it damaged too.
            const std::string message = "tavrel: the data file " +
                                        std::filesystem::absolute(host_file(host_path)).string() +
                                        " does not open (status " + d.status +
                                        "); the request on line ";
            EXPECT_NE(out.err.find(message + "1 is marked \"FILE ERR\"\n"), std::string::npos)
                << out.err;
            EXPECT_NE(out.err.find(message + "2 is marked \"FILE ERR\"\n"), std::string::npos)
                << out.err;
            EXPECT_TRUE(print_calls().empty());
            remove_file(host_path);
            load_community_file(file);
        }
}

TEST_F(OpeningTable, AFirstReadThatFindsNothingMarksTheRequest) {
    const Json unselected =
        Voucher{.vendor = "000100", .number = "000010", .amount = "5.00", .status = "2"}.json();
    const Json other_bank =
        Voucher{.vendor = "000100", .number = "000011", .amount = "5.00", .bank = "02"}.json();
    const struct Case {
        const char* id;
        const char* file; // the file loaded with `records`
        const char* layout;
        std::vector<Json> records;
        RequestLine request;
    } cases[] = {
        {"no system control record", "SYCTLF", "SYCTLF", {}, {}},
        {"no community record", "COMPFI", "COMPFI", {}, {}},
        {"no such bank account", "CSHACT", "CSHACT", {}, {}},
        {"only unselected vouchers and another bank's",
         "APOPEN",
         "APOPEN",
         {unselected, other_bank},
         {}},
        {"a code that names no folder", nullptr, nullptr, {}, {.community = "1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.file)
            load("12\\" + std::string(c.file) + ".DAT", c.layout, c.records);
        write_requests({c.request, RequestLine{.bank = "02"}});
        ASSERT_EQ(run("5 ", k_check_run).exit_code, 0);
        // The next request is treated: bank 02 has no MICR record, or no file of its own.
        const std::vector<std::string> lines = requests();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], marked(c.request, "FILE ERR", "5 ").text());
        EXPECT_NE(lines[1].substr(119, 8), "        ");
        if (c.file)
            load_community_file(c.file);
    }
}

TEST_F(OpeningTable, DamagedGeneralLedgerTotalsAreReportedAndTheRequestGoesOn) {
    // Damaged: the first five characters of the account are not digits. The scan of the bank's
    // account ends at the first sound record of another account.
    load("12\\GLTRXS.DAT", "GLTRXS",
         {{{"GL_ACCOUNT", "10100000"}, {"GL_AMOUNT", "100.00"}},
          {{"GL_ACCOUNT", "1010X000"}, {"GL_AMOUNT", "1.00"}},
          {{"GL_ACCOUNT", "20000000"}, {"GL_AMOUNT", "5.00"}},
          {{"GL_ACCOUNT", "2000X000"}, {"GL_AMOUNT", "1.00"}}});
    write_requests({RequestLine{}});
    const Outcome out = run("5 ", k_check_run);
    ASSERT_EQ(out.exit_code, 0) << out.err;
    const std::string message = "Please Export and Restore General Ledger file.";
    std::size_t shown = 0;
    for (std::size_t at = out.err.find(message); at != std::string::npos;
         at = out.err.find(message, at + 1))
        ++shown;
    EXPECT_EQ(shown, 1u) << out.err;
    EXPECT_EQ(requests()[0].substr(119, 11), "PRINTED   7");
}

} // namespace
} // namespace vuro::checks::testing
