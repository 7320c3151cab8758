// The run modes of tavrel end to end: what each leaves in the request file, the check
// register, the vouchers, the bank account, the work files and the print library's calls.
#include "checks/pages/forms.hpp"
#include "tests/checks/run/check_run_fixture.hpp"
#include "tests/support/test_support.hpp"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <tuple>

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;

// The third argument picks where a "7 " reprint gets its checks: '1' voids the old ones and issues
// new numbers, '2' prints the stored pages again. Runs in the other modes leave it at its default,
// so k_check_run serves "5 ", "6 " and "8 " alike.
const std::string k_check_run = print_options('0', "250131");
const std::string k_reprint_new = print_options('0', "250131", '1');
const std::string k_reprint_file = print_options('0', "250131", '2');
const std::string k_later = "VURO_NOW=25013109311000"; // a later run: work file ZK311000.DAT

// check number, vendor, status, amount, invoice reference of the check's first voucher.
using Register = std::tuple<std::string, std::string, std::string, std::string, std::string>;

// The result keeps the order of the dump, so the comparisons below also check the order of the
// records. The GL account is not part of the tuple: two records of different accounts with the
// same number can be told apart only by their place. The reference is cut to eight characters,
// which is why shorter expected values are padded, as in "BP-77   ".
std::vector<Register> registers(const CheckRunTest& t) {
    std::vector<Register> out;
    for (const Json& r : t.dump("12\\APCHKF.DAT", "APCHKF"))
        out.emplace_back(r["REGISTER_CHECK_NUMBER"], r["REGISTER_VENDOR_NUMBER"],
                         r["REGISTER_STATUS_CODE"], r["REGISTER_AMOUNT"],
                         std::string(r["REGISTER_INVOICE_REFERENCE"]).substr(0, 8));
    return out;
}

// The four checks that the fixture's vouchers lead to, when the first number is 001001. Vendor
// 000200 gets two of them. The amounts add up to 1560.45 + 480.00 + 95.00 + 2104.17 = 4239.62, the
// total the request lines must show, so a change to one figure here needs the same change there.
std::vector<Register> first_run_registers(const std::string& status) {
    return {{"001001", "000100", status, "1560.45", "INV-2211"},
            {"001002", "000200", status, "480.00", "BP-77   "},
            {"001003", "000200", status, "95.00", "BP-78   "},
            {"001004", "000300", status, "2104.17", "W-5521  "}};
}

// voucher number -> the check number that paid it (blank: not paid).
using Marks = std::map<std::string, std::string>;

// Keyed by voucher number, so unlike registers() the comparison does not depend on the order of
// the records. An unpaid voucher shows six blanks, not an empty string.
Marks paid_marks(const CheckRunTest& t) {
    Marks marks;
    for (const Json& v : t.dump("12\\APOPEN.DAT", "APOPEN"))
        marks[v["VOUCHER_NUMBER"]] = v["PAID_CHECK_NUMBER"];
    return marks;
}

// Builds the expected marks for a run that starts at `first_check`. Vouchers 000010 and 000012
// share the first check, and 000011 and 000016 stay unpaid. With "001005" voucher 000013 gets
// 001006, 000014 gets 001007 and 000015 gets 001008; the fill restores the leading zeros that stoi
// drops.
Marks marks_from(std::string_view first_check) {
    const int first = std::stoi(std::string(first_check));
    auto number = [&](int n) {
        return (std::ostringstream() << std::setw(6) << std::setfill('0') << first + n).str();
    };
    return {{"000010", number(0)}, {"000011", "      "},  {"000012", number(0)},
            {"000013", number(1)}, {"000014", number(2)}, {"000015", number(3)},
            {"000016", "      "}};
}

// One request of four checks on layout 6.
const std::vector<int> k_one_job =
    joined({{4}, k_signature_step, {6}, page_calls(4), k_saved_part, k_closing_step, {2}});

// Tests of a later mode first need checks that were really printed, which run_first() supplies.
class RunModes : public CheckRunTest {
  protected:
    // Deletes the print log at the end, so the print calls a test looks at afterwards come from
    // its own second run. A failed ASSERT leaves this helper but not the test that called it, so
    // further failures may follow from the first.
    void run_first(const std::vector<RequestLine>& requests = {RequestLine{}}) {
        write_requests(requests);
        const Outcome out = run("5 ", k_check_run);
        ASSERT_EQ(out.exit_code, 0) << out.err;
        fs::remove(root() / "print.log");
    }
};

// Covers what one printed request leaves in each file, together with a second request that is
// turned down. The second one must not disturb the first, nor take a check number from bank 02,
// whose last number stays 000500.
TEST_F(RunModes, CheckRunPrintsOneRequestAndMarksABankWithoutMicr) {
    // An earlier request's work file holds the first name; the run steps past it.
    std::ofstream(host_file("12\\ZK301542.DAT")) << "EARLIER\n";
    write_requests({RequestLine{}, RequestLine{.bank = "02"}});

    const Outcome out = run("5 ", k_check_run);
    ASSERT_EQ(out.exit_code, 0) << out.err;

    // Apart from the work file's name the line is the fixture's usual printed one: the name 301542
    // is taken, so the run uses 301543.
    RequestLine printed = k_printed;
    printed.work_file_path = "12\\ZK301543.DAT";
    const RequestLine no_micr{.count = "000000",
                              .total = "000000000.00",
                              .status_word = "NO MICR",
                              .status_code = "9",
                              .bank = "02"};
    EXPECT_EQ(requests(), (std::vector<std::string>{printed.text(), no_micr.text()}));
    EXPECT_EQ(registers(*this), first_run_registers("6"));
    EXPECT_EQ(paid_marks(*this), marks_from("001001"));
    // One voucher is looked at in full, since paid_marks() covers just the check number: paying
    // also sets the date, the mark and the flag, and the voucher must carry bank 01.
    const Json defaulted = voucher("000014");
    EXPECT_EQ(defaulted["VOUCHER_BANK_CODE"], "01");
    EXPECT_EQ(defaulted["PAID_CHECK_DATE"], "250131");
    EXPECT_EQ(defaulted["PAID_MARK"], "1");
    EXPECT_EQ(defaulted["PAID_FLAG"], "Y");
    EXPECT_EQ(last_check_used("01"), "001004");
    EXPECT_EQ(last_check_used("02"), "000500");

    EXPECT_EQ(work_file_pages("12\\ZK301542.DAT")[0].substr(0, 8), "EARLIER ");
    EXPECT_EQ(print_codes(), k_one_job);
    const std::vector<std::string> pages = printed_pages();
    const std::vector<std::string> stored = work_file_pages("12\\ZK301543.DAT");
    ASSERT_EQ(stored.size(), 4u);
    ASSERT_EQ(pages.size(), 4u);
    // A stored page has a fixed length of 4000 characters, while the form's page may be shorter.
    // The stored text must therefore be the printed page followed by blanks up to 4000, which is
    // what lets a reprint take the page from the file.
    const std::size_t length = form_for_layout('6').page_length;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        EXPECT_EQ(stored[n].substr(0, length), pages[n]) << "page " << n;
        EXPECT_EQ(stored[n].substr(length), std::string(4000 - length, ' '));
        // Page n must carry check 001001 + n, so n = 3 gives "001004". Adding one digit to "00100"
        // is enough for the four pages of this request.
        EXPECT_EQ(page_field(pages[n], '6', "face", "check_number"),
                  "00100" + std::to_string(n + 1));
    }
    EXPECT_TRUE(register_program_calls().empty());
}

// A reprint with new numbers is a void followed by a fresh run: the old four checks go to status
// 8, four new ones are added, the vouchers move to the new numbers and the old work file is
// replaced by one named after the later time. The last number in the request is one past the last
// check: 001009, where the account shows 001008.
TEST_F(RunModes, ReprintWithNewNumbersVoidsTheOldRangeAndPrintsAgain) {
    run_first();
    const Outcome out = run("7 ", k_reprint_new, {k_later});
    ASSERT_EQ(out.exit_code, 0) << out.err;

    const RequestLine reprinted{.work_file_path = "12\\ZK311000.DAT",
                                .first_check = "001005",
                                .last_check = "001009",
                                .count = "000004",
                                .total = "000004239.62",
                                .status_word = "REPRINTED",
                                .status_code = "7"};
    EXPECT_EQ(requests(), std::vector<std::string>{reprinted.text()});
    std::vector<Register> expected = first_run_registers("8");
    // The new checks equal the old ones except for the number, raised by four: for 001001 the last
    // digit gives 1 + 4 = 5, hence "001005". Working on the last digit holds as long as the result
    // stays below ten; the highest here is 4 + 4 = 8. They follow the voided ones because the
    // register is read in order of check number.
    for (Register r : first_run_registers("6")) {
        std::get<0>(r) = "00100" + std::to_string(std::get<0>(r).back() - '0' + 4);
        expected.push_back(r);
    }
    EXPECT_EQ(registers(*this), expected);
    EXPECT_EQ(paid_marks(*this), marks_from("001005"));
    EXPECT_EQ(last_check_used(), "001008");
    EXPECT_FALSE(fs::exists(host_file("12\\ZK301542.DAT")));
    EXPECT_EQ(work_file_pages("12\\ZK311000.DAT").size(), 4u);
    EXPECT_EQ(print_codes(), k_one_job);
}

// This reprint issues nothing: register, vouchers and last check number must be as the first run
// left them, and the request changes in its status word alone. The pages are read before the
// second run, so they serve to compare both what is printed and what the work file holds
// afterwards.
TEST_F(RunModes, ReprintFromTheWorkFilePrintsItsPagesAgain) {
    run_first();
    const std::vector<std::string> pages = work_file_pages("12\\ZK301542.DAT");
    const Outcome out = run("7 ", k_reprint_file, {k_later});
    ASSERT_EQ(out.exit_code, 0) << out.err;

    RequestLine reprinted = k_printed;
    reprinted.status_word = "REPRINTED";
    EXPECT_EQ(requests(), std::vector<std::string>{reprinted.text()});
    EXPECT_EQ(registers(*this), first_run_registers("6"));
    EXPECT_EQ(paid_marks(*this), marks_from("001001"));
    EXPECT_EQ(last_check_used(), "001004");
    EXPECT_EQ(print_codes(), k_one_job);
    const std::vector<std::string> printed = printed_pages();
    ASSERT_EQ(printed.size(), pages.size());
    for (std::size_t n = 0; n < printed.size(); ++n)
        EXPECT_EQ(printed[n], pages[n].substr(0, printed[n].size()));
    EXPECT_EQ(work_file_pages("12\\ZK301542.DAT"), pages);
}

TEST_F(RunModes, StatusRunVoidsTheRangeAndHandsOverToTheRegisterProgram) {
    run_first();
    // Records of another account, and one past the range, stay as they are.
    std::vector<Json> kept = dump("12\\APCHKF.DAT", "APCHKF");
    // Both extra records are copies of check 001002 that differ from it in one key field each. The
    // first has a number inside the range but another account, the second the right account but a
    // number beyond the range, so a void that ignored either limit would change one of them.
    Json other = kept[1];
    other["REGISTER_GL_ACCOUNT"] = "10200000";
    Json past = kept[1];
    past["REGISTER_CHECK_NUMBER"] = "001006";
    kept.push_back(other);
    kept.push_back(past);
    load("12\\APCHKF.DAT", "APCHKF", kept);
    // A line without a community and a request not selected are left alone.
    const RequestLine blank{.community = "", .first_check = "001001", .last_check = "001004"};
    const RequestLine unselected{.selected = "N", .first_check = "001001", .last_check = "001004"};
    // The printed line is taken from the file before write_requests() replaces its contents. It is
    // then added by hand with a CR LF ending, so the run also has to treat a request line that
    // ends that way.
    std::vector<std::string> lines = requests();
    write_requests({blank, unselected});
    {
        // The inner block closes the stream, which puts the line on disk before the run opens the
        // file.
        std::ofstream add(work() / "REQ.TXT", std::ios::app);
        add << lines[0] << "\r\n";
    }

    const Outcome out = run("8 ", k_check_run);
    ASSERT_EQ(out.exit_code, 0) << out.err;

    // Outside mode "7 " the count and total of a request are zeros once its files opened.
    RequestLine voided = k_printed;
    voided.selected = "X";
    voided.count = "000000";
    voided.total = "000000000.00";
    EXPECT_EQ(requests(),
              (std::vector<std::string>{blank.text(), unselected.text(), voided.text()}));
    // The order differs from that in which the two extras were added: the register sorts by
    // account first, so 001006 of account 10100000 comes before 001002 of account 10200000.
    std::vector<Register> expected = first_run_registers("8");
    expected.push_back({"001006", "000200", "6", "480.00", "BP-77   "});
    expected.push_back({"001002", "000200", "6", "480.00", "BP-77   "});
    EXPECT_EQ(registers(*this), expected);
    // Voiding a check does not release its vouchers: they still name the voided number.
    EXPECT_EQ(paid_marks(*this), marks_from("001001"));
    EXPECT_FALSE(fs::exists(host_file("12\\ZK301542.DAT")));
    EXPECT_TRUE(print_calls().empty());
    EXPECT_EQ(register_program_calls(), std::vector<std::string>{"8  REQ.TXT"});
}

// Each community has its own folder, register and account, so both requests may use the same check
// numbers and the same work file name without a clash. What they share is the print job: the
// opening and closing calls must appear once, around the pages of both.
TEST_F(RunModes, TwoRequestsShareOneJob) {
    load_community("13");
    write_requests({RequestLine{}, RequestLine{.community = "13"}});
    ASSERT_EQ(run("5 ", k_check_run).exit_code, 0);

    RequestLine second = k_printed;
    second.community = "13";
    second.work_file_path = "13\\ZK301542.DAT";
    EXPECT_EQ(requests(), (std::vector<std::string>{k_printed.text(), second.text()}));
    EXPECT_EQ(registers(*this).size(), 4u);
    EXPECT_EQ(dump("13\\APCHKF.DAT", "APCHKF").size(), 4u);
    // The job starts once; the second request sets the signature fields again for its pages.
    EXPECT_EQ(print_codes(), joined({{4},
                                     k_signature_step,
                                     {6},
                                     page_calls(4),
                                     k_saved_part,
                                     k_signature_step,
                                     page_calls(4),
                                     k_saved_part,
                                     k_closing_step,
                                     {2}}));
}

TEST_F(RunModes, OnlyAWorkFileOfTheRequestsFolderIsDeletedOrReprinted) {
    run_first();
    std::ofstream(work() / "OTHER.TXT") << "KEEP\n";
    std::ofstream(host_file("12\\ZK12345.DAT")) << "KEEP\n";
    fs::create_directories(work() / "13");
    std::ofstream(host_file("13\\ZK301542.DAT")) << "KEEP\n";
    // Each path breaks the rule in another way: no community folder, a data file of the community,
    // five digits where the run's own names have six, the folder of another community, and a way
    // out of the folder through "..". The run itself must still succeed, and the first run's work
    // file must survive too, since no request names it.
    for (const char* path : {"OTHER.TXT", "12\\VENDOR.DAT", "12\\ZK12345.DAT", "13\\ZK301542.DAT",
                             "12\\..\\OTHER.TXT"}) {
        SCOPED_TRACE(path);
        write_requests(
            {RequestLine{.work_file_path = path, .first_check = "001001", .last_check = "001002"}});
        ASSERT_EQ(run("8 ", k_check_run).exit_code, 0);
        EXPECT_TRUE(fs::exists(work() / "OTHER.TXT"));
        EXPECT_TRUE(fs::exists(host_file("12\\ZK12345.DAT")));
        EXPECT_TRUE(fs::exists(host_file("13\\ZK301542.DAT")));
        EXPECT_TRUE(fs::exists(host_file("12\\ZK301542.DAT")));
        EXPECT_EQ(dump("12\\VENDOR.DAT", "VENDOR").size(), 3u);
    }

    // A reprint of a path that names no work file prints nothing and says so.
    const RequestLine named_vendor_file{.work_file_path = "12\\VENDOR.DAT",
                                        .first_check = "001001",
                                        .last_check = "001005",
                                        .status_word = "PRINTED",
                                        .status_code = "7"};
    write_requests({named_vendor_file});
    ASSERT_EQ(run("7 ", k_reprint_file).exit_code, 0);
    // The status word stays "PRINTED" and just the code turns to 9, unlike the failures that also
    // write a word of their own.
    RequestLine failed = named_vendor_file;
    failed.status_code = "9";
    EXPECT_EQ(requests(), std::vector<std::string>{failed.text()});
    EXPECT_TRUE(print_calls().empty());
    EXPECT_EQ(dump("12\\VENDOR.DAT", "VENDOR").size(), 3u);
}

// Mode "6 " reads no request: even a selected one stays as it was, no check is issued, and the
// register program gets the mode and the name of the request file.
TEST_F(RunModes, RegisterRunOnlyHandsOver) {
    write_requests({RequestLine{}});
    const std::vector<std::string> before = requests();
    const Outcome out = run("6 ", k_check_run);
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_EQ(requests(), before);
    EXPECT_TRUE(registers(*this).empty());
    EXPECT_TRUE(print_calls().empty());
    EXPECT_EQ(register_program_calls(), std::vector<std::string>{"6  REQ.TXT"});
}

// The mode is two characters with the blank on the right, so "05" and "55" are not mode "5 ". A
// date must be six digits and not zero. Such a run still ends with exit code 0, so the test has to
// look at the files and the two call logs to see that nothing was done.
TEST_F(RunModes, ABadRunModeOrCheckDateEndsTheRunBeforeAnyRequest) {
    const struct Case {
        const char* id;
        const char* mode;
        std::string options;
    } cases[] = {
        {"mode 9", "9 ", k_check_run},
        {"mode 55", "55", k_check_run},
        {"mode 05", "05", k_check_run},
        {"date zero", "5 ", print_options('0', "000000")},
        {"date not digits", "5 ", print_options('0', "25013A")},
        {"date blank", "7 ", print_options('0', "      ", '1')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        write_requests({RequestLine{}, RequestLine{}});
        const std::vector<std::string> before = requests();
        const Outcome out = run(c.mode, c.options);
        EXPECT_EQ(out.exit_code, 0) << out.err;
        EXPECT_EQ(requests(), before);
        EXPECT_TRUE(registers(*this).empty());
        EXPECT_EQ(last_check_used(), "001000");
        EXPECT_TRUE(print_calls().empty());
        EXPECT_TRUE(register_program_calls().empty());
    }
}

// Requests of ranges and of fields as the host may write them, for modes "7 " and "8 ", after
// a first run that printed 001001 to 001004 into 12\ZK301542.DAT; checks of other runs of
// the account stand in the register as well.
class RequestRanges : public RunModes {
  protected:
    // What a case leads to: the range is voided or reprinted, the range is refused and nothing
    // changes, or the bank is not found and the request is marked "FILE ERR".
    enum class Result { treated, refused, file_error };
    struct Case {
        const char* id;
        RequestLine request;
        Result result;
        const char* why = ""; // what standard error says of a refused range
    };

    // Standard error names the request's range by its two fields as they stand, says that it
    // cannot be voided or reprinted (`cannot_be`) and why, then what becomes of the request.
    static void expect_refusal_said(const Outcome& out, const Case& c, std::string_view cannot_be,
                                    std::string_view consequence) {
        // In a request line the first number stands at offset 89 and the last at 95, six
        // characters each. Cutting them from the line gives the fields with their blanks, as the
        // message must quote them.
        const std::string text = c.request.text();
        const std::string said = "tavrel: the range \"" + text.substr(89, 6) + "\" to \"" +
                                 text.substr(95, 6) + "\" of the request on line 1 cannot be " +
                                 std::string(cannot_be) + ": " + c.why;
        EXPECT_NE(out.err.find(said), std::string::npos) << out.err;
        EXPECT_NE(out.err.find("; " + std::string(consequence) + "\n"), std::string::npos)
            << out.err;
    }

    // Everything but the range is that of a properly printed request, so a refusal can come from
    // the two numbers alone.
    static RequestLine printed_with(std::string first, std::string last) {
        RequestLine request = k_printed;
        request.first_check = std::move(first);
        request.last_check = std::move(last);
        return request;
    }

    // The last number of a range is one past its last check, so 001001 to 001001 holds none. A
    // range that runs over 999999, such as 999998 to 000002, counts as reversed and is refused for
    // the same reason. The case with odd host fields has a good range and must be treated, which
    // shows that word, code, count and total do not decide.
    static std::vector<Case> cases() {
        RequestLine host_fields = k_printed;
        host_fields.count = "    12";
        host_fields.total = "4239.62";
        host_fields.status_word = "ON HOLD";
        host_fields.status_code = "5";
        RequestLine blank_bank = k_printed;
        blank_bank.bank = "";
        RequestLine letters = k_printed;
        letters.bank = "AB";
        const char* above = "its first number is above its last";
        return {
            {"host status word, code and count", host_fields, Result::treated},
            {"reversed", printed_with("000502", "000501"), Result::refused, above},
            {"empty", printed_with("001001", "001001"), Result::refused, "it holds no check"},
            {"past 999999", printed_with("999998", "000002"), Result::refused, above},
            {"not digits", printed_with("00100A", "001005"), Result::refused,
             "a number is not six digits"},
            {"blank", printed_with("", ""), Result::refused, "a number is not six digits"},
            {"zero", printed_with("000000", "001005"), Result::refused, "a number is 000000"},
            {"bank code blank", blank_bank, Result::file_error},
            {"bank code letters", letters, Result::file_error},
        };
    }

    void SetUp() override {
        run_first();
        std::vector<Json> checks = dump("12\\APCHKF.DAT", "APCHKF");
        // These copies of check 001001 lie outside the printed range 001001 to 001004, and 000502
        // is also the first number of the reversed case. A run that acted on a refused range, or
        // beyond a good one, would alter one of them.
        for (const char* number : {"000100", "000502", "000900"}) {
            Json other = checks[0];
            other["REGISTER_CHECK_NUMBER"] = number;
            checks.push_back(other);
        }
        load("12\\APCHKF.DAT", "APCHKF", checks);
        // Read back after loading, so the saved records have the order and form in which later
        // dumps return them: the three added last now come first.
        m_register = dump("12\\APCHKF.DAT", "APCHKF");
        m_vouchers = dump("12\\APOPEN.DAT", "APOPEN");
        m_accounts = dump("12\\CSHACT.DAT", "CSHACT");
        m_pages = test::read_file(host_file(k_work_file));
    }

    // The files as the first run left them, before each case.
    void put_back() {
        load("12\\APCHKF.DAT", "APCHKF", m_register);
        load("12\\APOPEN.DAT", "APOPEN", m_vouchers);
        load("12\\CSHACT.DAT", "CSHACT", m_accounts);
        // A reprint with new numbers leaves a work file of another name, so every ZK file goes
        // before the saved one is written back. The two logs are deleted as well, because the
        // checks for no calls would otherwise see those of an earlier case.
        for (const fs::directory_entry& entry : fs::directory_iterator(host_file("12")))
            if (entry.path().filename().string().starts_with("ZK"))
                fs::remove(entry.path());
        test::write_file(host_file(k_work_file), m_pages);
        fs::remove(root() / "print.log");
        fs::remove(work() / "ACKREG.LOG");
    }

    // A refused request, or one whose bank is not on file, leaves every file as it was.
    void expect_files_kept() {
        EXPECT_EQ(dump("12\\APCHKF.DAT", "APCHKF"), m_register);
        EXPECT_EQ(dump("12\\APOPEN.DAT", "APOPEN"), m_vouchers);
        EXPECT_EQ(last_check_used(), "001004");
        EXPECT_EQ(test::read_file(host_file(k_work_file)), m_pages);
        EXPECT_TRUE(print_calls().empty());
        EXPECT_TRUE(register_program_calls().empty());
    }

    static constexpr std::string_view k_work_file = "12\\ZK301542.DAT";
    std::vector<Json> m_register, m_vouchers, m_accounts;
    std::string m_pages;
};

// The three results differ in what may change: a treated range changes the register, the request
// and the work file, a refused one nothing at all, and a missing bank just the request line.
TEST_F(RequestRanges, AStatusRunVoidsOnlyARangeThatNamesChecks) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.id);
        put_back();
        write_requests({c.request});
        const Outcome out = run("8 ", k_check_run);
        ASSERT_EQ(out.exit_code, 0) << out.err;
        RequestLine after = c.request;
        switch (c.result) {
        case Result::treated: {
            // The range's checks are void and their work file is gone; the host's status word
            // and code stay, the count and total are zeros.
            after.selected = "X";
            after.count = "000000";
            after.total = "000000000.00";
            EXPECT_EQ(requests(), std::vector<std::string>{after.text()});
            std::vector<Register> expected = first_run_registers("8");
            for (const char* number : {"000100", "000502", "000900"})
                expected.push_back({number, "000100", "6", "1560.45", "INV-2211"});
            // The tuples begin with the check number, so sorting them gives the register's own
            // order for a single account: 000100, 000502, 000900, then 001001 to 001004.
            std::ranges::sort(expected);
            EXPECT_EQ(registers(*this), expected);
            EXPECT_EQ(dump("12\\APOPEN.DAT", "APOPEN"), m_vouchers);
            EXPECT_FALSE(fs::exists(host_file(k_work_file)));
            EXPECT_EQ(register_program_calls(), std::vector<std::string>{"8  REQ.TXT"});
            break;
        }
        case Result::refused:
            EXPECT_EQ(requests(), std::vector<std::string>{after.text()});
            expect_files_kept();
            expect_refusal_said(out, c, "voided",
                                "the request and its work file stay as they were");
            break;
        case Result::file_error:
            EXPECT_EQ(requests(), std::vector<std::string>{marked(after, "FILE ERR", "8 ").text()});
            expect_files_kept();
            break;
        }
    }
}

// A refused range ends a reprint run, while a missing bank lets it go on. The second request shows
// which happened: its line is unchanged after a refusal and different in the other two results.
// Both sources are tried, since the range must be checked even when the pages come from the work
// file and no check is voided.
TEST_F(RequestRanges, AReprintOfARangeThatNamesNoCheckEndsTheRun) {
    for (const Case& c : cases()) {
        for (const char source : {'1', '2'}) {
            SCOPED_TRACE(std::string(c.id) + ", from source " + source);
            put_back();
            // A request after it is read only when the run goes on.
            write_requests({c.request, k_printed});
            const Outcome out = run("7 ", print_options('0', "250131", source), {k_later});
            ASSERT_EQ(out.exit_code, 0) << out.err;
            const std::vector<std::string> lines = requests();
            ASSERT_EQ(lines.size(), 2u);
            RequestLine after = c.request;
            switch (c.result) {
            case Result::treated:
                // Reprinted; from the work file the host's count and total stay.
                if (source == '2') {
                    after.status_word = "REPRINTED";
                    after.status_code = "7";
                    EXPECT_EQ(lines[0], after.text());
                } else {
                    EXPECT_EQ(lines[0].substr(119, 11), "REPRINTED 7");
                    // Count and total are read as one stretch of 6 + 12 characters: "000004" and
                    // "000004239.62". With new numbers the run works both out afresh and replaces
                    // the host's "    12" and "4239.62".
                    EXPECT_EQ(lines[0].substr(101, 18), "000004000004239.62");
                }
                EXPECT_NE(lines[1], k_printed.text()); // the run went on
                break;
            case Result::refused:
                EXPECT_EQ(lines, (std::vector<std::string>{c.request.text(), k_printed.text()}));
                expect_files_kept();
                expect_refusal_said(out, c, "reprinted",
                                    "the run ends here and the request stays as it was");
                break;
            // The files are not compared here, because the second request is treated and may
            // change them.
            case Result::file_error:
                // Mode "7 " keeps the host's count and total; the run goes on.
                EXPECT_EQ(lines[0], marked(after, "FILE ERR", "7 ").text());
                EXPECT_NE(lines[1], k_printed.text());
                break;
            }
        }
    }
}

// The checks are already stored when the printer is chosen, so giving up that choice has to undo
// them: register, vouchers, last number and work file all return to their state before the run.
// Whole voucher records are compared, so a leftover date or flag would show as well.
TEST_F(RunModes, AnAbandonedPrinterChoiceTakesTheChecksBack) {
    const std::vector<Json> vouchers = dump("12\\APOPEN.DAT", "APOPEN");
    write_requests({RequestLine{}, RequestLine{}});
    const Outcome out = run("5 ", k_check_run, {"VURO_PRINTER=abandon"});
    ASSERT_EQ(out.exit_code, 0) << out.err;

    // No request was printed: the request file goes, as the host expects of a stopped run.
    EXPECT_FALSE(request_file_exists());
    EXPECT_NE(out.err.find("the request file REQ.TXT is deleted"), std::string::npos) << out.err;
    EXPECT_TRUE(registers(*this).empty());
    EXPECT_EQ(dump("12\\APOPEN.DAT", "APOPEN"), vouchers);
    EXPECT_EQ(last_check_used(), "001000");
    EXPECT_FALSE(fs::exists(host_file("12\\ZK301542.DAT")));
    // The calls break off where k_one_job would go on with its first page.
    EXPECT_EQ(print_codes(), joined({{4}, k_signature_step, {6}}));
}

// Deleting the file would lose the outcome of the printed request on line two, so it is kept, and
// the abandoned request has to be marked "CANCELLED" in it.
TEST_F(RunModes, AnAbandonedRunKeepsARequestFileThatHoldsAPrintedOutcome) {
    // The second line: an earlier run's printed request of community 13, not read again.
    RequestLine earlier = k_printed;
    earlier.community = "13";
    write_requests({RequestLine{}, earlier});
    const Outcome out = run("5 ", k_check_run, {"VURO_PRINTER=abandon"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_NE(out.err.find("the request file REQ.TXT is kept"), std::string::npos) << out.err;
    ASSERT_TRUE(request_file_exists());
    const std::vector<std::string> lines = requests();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(119, 11), "CANCELLED 9");
    EXPECT_EQ(lines[1], earlier.text());
}

// With 999998 as the last number used, the four checks are 999999 and three at the low end of the
// numbers. Taking them back as one span from first to last would not work, as the last is smaller
// than the first, and clearing the low end too widely would delete the earlier 000005.
TEST_F(RunModes, AnAbandonedRunPastCheck999999RemovesBothStretchesOfNumbers) {
    std::vector<Json> accounts = dump("12\\CSHACT.DAT", "CSHACT");
    accounts[0]["LAST_CHECK_USED"] = "999998";
    load("12\\CSHACT.DAT", "CSHACT", accounts);
    // An earlier check 000005 of the account is not the run's own.
    load("12\\APCHKF.DAT", "APCHKF",
         {{{"REGISTER_GL_ACCOUNT", "10100000"},
           {"REGISTER_CHECK_NUMBER", "000005"},
           {"REGISTER_SEQUENCE", "000000"},
           {"REGISTER_STATUS_CODE", "6"}}});
    write_requests({RequestLine{}});
    ASSERT_EQ(run("5 ", k_check_run, {"VURO_PRINTER=abandon"}).exit_code, 0);
    const std::vector<Json> left = dump("12\\APCHKF.DAT", "APCHKF");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["REGISTER_CHECK_NUMBER"], "000005");
    EXPECT_EQ(paid_marks(*this), (Marks{{"000010", "      "},
                                        {"000011", "      "},
                                        {"000012", "      "},
                                        {"000013", "      "},
                                        {"000014", "      "},
                                        {"000015", "      "},
                                        {"000016", "      "}}));
}

// Unlike an abandoned choice, a printer failure ends with exit code 1 and keeps the request file:
// the first request is marked "FAILED" and the second stays unread. The checks are taken back in
// the same way.
TEST_F(RunModes, APrinterFailureTakesTheChecksBackAndEndsTheRun) {
    const struct Case {
        const char* id;
        std::vector<std::string> env;
        bool without_form_file;
        std::string message;
    } cases[] = {
        {"printer choice fails", {"VURO_PRINTER=fail"}, false, "Error selecting printer"},
        {"job does not start", {}, true, "Error initializing printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Vouchers and register are loaded anew for each case, so the second does not depend on
        // how well the first was undone.
        load_community_file("APOPEN");
        load("12\\APCHKF.DAT", "APCHKF", {});
        const std::vector<Json> vouchers = dump("12\\APOPEN.DAT", "APOPEN");
        // The job cannot start without this form file. It is moved away for one run and back at
        // the end of the case; the checks in between are EXPECTs, so a failed one does not skip
        // the move back.
        if (c.without_form_file)
            fs::rename(root() / "install" / "PRINT.PAN", root() / "PRINT.PAN");
        fs::remove(root() / "print.log");
        write_requests({RequestLine{}, RequestLine{}});

        const Outcome out = run("5 ", k_check_run, c.env);
        EXPECT_EQ(out.exit_code, 1) << out.err; // the box's reply
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        const RequestLine failed{.count = "000000",
                                 .total = "000000000.00",
                                 .status_word = "FAILED",
                                 .status_code = "9"};
        EXPECT_EQ(requests(), (std::vector<std::string>{failed.text(), RequestLine{}.text()}));
        EXPECT_TRUE(registers(*this).empty());
        EXPECT_EQ(dump("12\\APOPEN.DAT", "APOPEN"), vouchers);
        EXPECT_EQ(last_check_used(), "001000");
        EXPECT_FALSE(fs::exists(host_file("12\\ZK301542.DAT")));
        EXPECT_EQ(std::ranges::count(print_codes(), 2), 0);
        if (c.without_form_file)
            fs::rename(root() / "PRINT.PAN", root() / "install" / "PRINT.PAN");
    }
}

// The void of the old range comes before the new checks are printed, and abandoning the print
// undoes just the new ones. The old checks stay at status 8 with their work file gone, while the
// vouchers name their old numbers again and the account goes back from 001008 to 001004.
TEST_F(RunModes, AnAbandonedReprintWithNewNumbersLeavesTheOldChecksVoid) {
    run_first();
    const Outcome out = run("7 ", k_reprint_new, {k_later, "VURO_PRINTER=abandon"});
    ASSERT_EQ(out.exit_code, 0) << out.err;

    // The request keeps its old range, 001001 to 001005, but the work file field now reads
    // "FAILED", as there is no file left to name.
    const RequestLine cancelled{.work_file_path = "FAILED",
                                .first_check = "001001",
                                .last_check = "001005",
                                .count = "000000",
                                .total = "000000000.00",
                                .status_word = "CANCELLED",
                                .status_code = "9"};
    EXPECT_EQ(requests(), std::vector<std::string>{cancelled.text()});
    EXPECT_EQ(registers(*this), first_run_registers("8"));
    EXPECT_EQ(paid_marks(*this), marks_from("001001"));
    EXPECT_EQ(last_check_used(), "001004");
    EXPECT_FALSE(fs::exists(host_file("12\\ZK301542.DAT")));
    EXPECT_FALSE(fs::exists(host_file("12\\ZK311000.DAT")));
    // The abandoned choice ended the job: no page and no end-of-job call.
    EXPECT_EQ(print_codes(), joined({{4}, k_signature_step, {6}}));
}

} // namespace
} // namespace vuro::checks::testing
