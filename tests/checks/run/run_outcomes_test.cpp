// What runs of tavrel leave for the host, end to end: each case arranges the community, runs
// tavrel one or more times and is judged on the request file, the check register, the
// vouchers' paid marks and the bank's last check used as hostdata dumps them afterwards.
#include "host/hostdata/record_json.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/registry.hpp"
#include "tests/checks/run/check_run_fixture.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <tuple>

namespace vuro::checks::testing {
namespace {

const std::string k_check_run = print_options('0', "250131");
const std::string k_reprint_new = print_options('0', "250131", '1');
// The last six digits of the clock value, 311000, name the work file. A second run in the same
// case takes this value so that its pages go to another file than ZK301542.DAT.
const std::string k_later = "VURO_NOW=25013109311000"; // work file ZK311000.DAT

// check number, vendor, status, amount.
using Register = std::tuple<std::string, std::string, std::string, std::string>;
// voucher number -> the check number that paid it ("" unpaid).
using Marks = std::map<std::string, std::string>;

// The paid marks of the community's seven vouchers after one run from check `first` on:
// vendor 000100's two vouchers on one check, 000200's two on a check each, 000300's one.
Marks community_marks(const std::string& first, const std::string& second, const std::string& third,
                      const std::string& fourth) {
    // Vouchers 000011 and 000016 stay unpaid whatever the arguments are. With four empty arguments
    // the map is the state after a request that paid nothing.
    return {{"000010", first}, {"000011", ""},     {"000012", first}, {"000013", second},
            {"000014", third}, {"000015", fourth}, {"000016", ""}};
}

// The register of that run, its check numbers in the order the run used them, with one
// status.
std::vector<Register> community_checks(const std::vector<std::string>& numbers,
                                       const std::string& status) {
    // `numbers` must hold four entries, as they are read without a bounds check. The amounts add
    // up to 4239.62, the total that a full run writes to its request.
    return {{numbers[0], "000100", status, "1560.45"},
            {numbers[1], "000200", status, "480.00"},
            {numbers[2], "000200", status, "95.00"},
            {numbers[3], "000300", status, "2104.17"}};
}

// A request of the first run as a status run leaves it.
RequestLine voided(RequestLine request) {
    // `request` is a copy, so k_printed itself keeps its values. The check range, the work file
    // path and the status fields stay as the print run wrote them; only the selection, the count
    // and the total change.
    request.selected = "X";
    request.count = "000000";
    request.total = "000000000.00";
    return request;
}

// A failed ASSERT_EQ returns from this helper alone: the case that called it goes on with its next
// step, and the test body stops afterwards through HasFatalFailure.
void run_ok(const CheckRunTest& t, std::string_view mode, std::string_view options,
            const std::vector<std::string>& env = {}) {
    const Outcome out = t.run(mode, options, env);
    ASSERT_EQ(out.exit_code, 0) << out.err;
}

// Sets where the next run starts numbering, since a run begins with the number after this one:
// "999997" makes 999998 the first check. The file is dumped and loaded as a whole, with only its
// first account changed.
void set_last_check_used(CheckRunTest& t, const std::string& number) {
    std::vector<Json> accounts = t.dump("12\\CSHACT.DAT", "CSHACT");
    accounts[0]["LAST_CHECK_USED"] = number;
    t.load("12\\CSHACT.DAT", "CSHACT", accounts);
}

// A register record of bank "01"'s account for vendor 000999, of 5.00.
Json register_record(const std::string& number, const std::string& status) {
    // Vendor 000999 has none of the community's vouchers, so a record that a run wrote can be told
    // from this one by its vendor. In these cases status "6" is a printed check and "8" a void
    // one.
    return {{"REGISTER_GL_ACCOUNT", "10100000"}, {"REGISTER_CHECK_NUMBER", number},
            {"REGISTER_SEQUENCE", "000000"},     {"REGISTER_VENDOR_NUMBER", "000999"},
            {"REGISTER_STATUS_CODE", status},    {"REGISTER_CHECK_DATE", "241231"},
            {"REGISTER_AMOUNT", "5.00"}};
}

// A run over a printed check of another payee that stands at `number`: the request fails,
// names the number, prints nothing and leaves the register as it was.
void run_over_standing_check(CheckRunTest& t, const std::string& number,
                             const std::string& last_check_used = "001000") {
    // The distance between the two numbers decides how far the run gets. After 001000, a record at
    // 001001 stops it at its first check, while one at 001003 stops it when 001001 and 001002 have
    // already been used.
    set_last_check_used(t, last_check_used);
    t.load("12\\APCHKF.DAT", "APCHKF", {register_record(number, "6")});
    // The comparison is made dump against dump, so both sides have the form in which hostdata
    // writes a record, whichever fields the loaded record gave.
    const std::vector<Json> before = t.dump("12\\APCHKF.DAT", "APCHKF");
    t.write_requests({RequestLine{}});
    const Outcome out = t.run("5 ", k_check_run);
    // A request that fails this way does not fail the program: the exit code is still 0, and the
    // failure shows in the request's FAILED status and in the error text.
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_NE(out.err.find("check number " + number + " of bank 01 stands in the check register"),
              std::string::npos)
        << out.err;
    EXPECT_TRUE(t.printed_pdfs().empty());
    EXPECT_EQ(t.dump("12\\APCHKF.DAT", "APCHKF"), before);
}

// The host posts the run's vouchers (status "2") and adds a new selected one.
void post_and_add_voucher(CheckRunTest& t, const Voucher& added) {
    // Call this after a print run, because it picks the vouchers to post by the paid flag that the
    // run set. Unpaid vouchers keep their status.
    std::vector<Json> vouchers = t.dump("12\\APOPEN.DAT", "APOPEN");
    for (Json& v : vouchers)
        if (v["PAID_FLAG"] == "Y")
            v["VOUCHER_STATUS"] = "2";
    vouchers.push_back(added.json());
    t.load("12\\APOPEN.DAT", "APOPEN", vouchers);
}

// The community's vouchers with voucher 000012's amount bytes blank: a packed amount that
// does not decode, which hostdata keeps as the record's raw bytes.
std::vector<Json> vouchers_with_undecodable_amount(const CheckRunTest& t) {
    // The changed vouchers are only returned; the caller has to load them back into APOPEN.DAT.
    std::vector<Json> vouchers = t.dump("12\\APOPEN.DAT", "APOPEN");
    for (Json& v : vouchers) {
        if (v["VOUCHER_NUMBER"] != "000012")
            continue;
        // Going through text carries the voucher from the fixture's Json to hostdata's. The layout
        // pointer is dereferenced at once, so "APOPEN" must be a registered layout.
        std::string bytes = hostdata::record_from_json(*records::find_layout("APOPEN"),
                                                       hostdata::Json::parse(v.dump()));
        // The blanks are exactly as many as the bytes they replace, so the record keeps its length
        // and the fields behind the amount keep their offsets.
        bytes.replace(records::apopen::voucher_amount.offset, records::apopen::voucher_amount.width,
                      records::apopen::voucher_amount.width, ' ');
        // The object holds the single key "raw" in place of the named fields, which is the form
        // that paid_mark looks for when it reads the voucher back.
        v = Json{{"raw", hostdata::text_of_bytes(bytes)}};
    }
    return vouchers;
}

// A voucher's number and paid check number, from its fields or its raw bytes.
std::pair<std::string, std::string> paid_mark(const Json& voucher) {
    namespace ap = records::apopen;
    // A voucher whose amount is still undecodable after the run is dumped without named fields.
    // Its number and its mark are then cut from the bytes at the layout's positions, so that it
    // can be compared like the others.
    if (voucher.contains("raw")) {
        const std::string bytes = hostdata::bytes_of_text(voucher["raw"].get<std::string>());
        return {std::string(records::get_text(bytes, ap::voucher_number)),
                std::string(records::get_text(bytes, ap::paid_check_number))};
    }
    return {voucher["VOUCHER_NUMBER"], voucher["PAID_CHECK_NUMBER"]};
}

// The cases fill this aggregate by position, so a new field belongs at the end with a default, as
// stub_communities has, or every entry of k_cases has to change.
struct Case {
    const char* name;
    // Returns void because the ASSERT macros and GTEST_SKIP used inside leave the function with a
    // plain return.
    std::function<void(CheckRunTest&)> runs; // arranges the data and runs tavrel
    // In file order, one entry for each request line, including requests that failed.
    std::vector<RequestLine> requests;       // the request file afterwards
    std::vector<Register> registers;         // in any order
    // Must list the unpaid vouchers too, as the whole map is compared with the file's vouchers.
    Marks marks;
    std::string last_check_used;
    // The community line of the first stub of each printed page (not looked at when empty).
    std::vector<std::string> stub_communities{};
};

// Each of `count` pages' stub community line: the name, then blanks to 50 characters.
std::vector<std::string> stub_communities(std::size_t count, const std::string& name) {
    // An empty name gives 50 blanks, which is what a stub without a community name has to show. A
    // name longer than 50 characters would be cut to 50.
    std::string line = name;
    line.resize(50, ' ');
    return std::vector<std::string>(count, line);
}

// T is deduced from the first argument alone when the second is a braced list. A braced list in
// first place therefore has to spell out its type, as std::vector<Register>{...} does in one of
// the cases.
template <class T> std::vector<T> joined(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// GoogleTest finds this function through the namespace of Case, so it must stay in that namespace.
// It puts the readable name beside a test that is otherwise called only case_1, case_2 and so on.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The request of a run of four checks from 999998 on.
const RequestLine k_past_999999{.work_file_path = "12\\ZK301542.DAT",
                                .first_check = "999998",
                                .last_check = "000003",
                                .count = "000004",
                                .total = "000004239.62",
                                .status_word = "PRINTED",
                                .status_code = "7"};

// The position in this array gives a test its number, so inserting a case renames the ones after
// it.
const Case k_cases[] = {
    {"a void leaves the check that a later run printed under the range's last number",
     [](CheckRunTest& t) {
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run);
         // Kept to show further down that k_printed is, byte for byte, the request that this run
         // left.
         const std::vector<std::string> first_run = t.requests();
         // With the first run's vouchers posted, 000020 is the one voucher left for the second run
         // to pay, so that run uses a single number, 001005.
         post_and_add_voucher(t, {"000300", "000020", "75.00"});
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run, {k_later});
         // These twelve characters are the first and the last check number. The last one is the
         // number after the last check used: one check at 001005 gives the range 001005 to 001006.
         ASSERT_EQ(t.requests()[0].substr(89, 12), "001005001006");
         t.write_requests({k_printed}); // the first run's request, as the host keeps it
         ASSERT_EQ(t.requests(), first_run);
         // The first run's range reads 001001 to 001005, but its own checks end at 001004. The
         // check at 001005 is the second run's and must keep status "6" while the other four
         // become "8".
         run_ok(t, "8 ", k_check_run);
     },
     {voided(k_printed)},
     joined(community_checks({"001001", "001002", "001003", "001004"}, "8"),
            {{"001005", "000300", "6", "75.00"}}),
     [] {
         // Voiding the checks leaves the vouchers' paid marks in place, so the expected marks are
         // those of the print run plus voucher 000020.
         Marks m = community_marks("001001", "001002", "001003", "001004");
         m["000020"] = "001005";
         return m;
     }(),
     "001005"},
    // A run whose numbers went past 999999 ends its range below its first number: neither
    // mode voids it, and its checks stand.
    {"a status run leaves a range that went past 999999 as it was",
     [](CheckRunTest& t) {
         // Numbering goes from 999999 on to 000001, leaving out 000000. The four checks are
         // 999998, 999999, 000001 and 000002, and the range ends at 000003.
         set_last_check_used(t, "999997");
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run);
         run_ok(t, "8 ", k_check_run);
     },
     {k_past_999999},
     community_checks({"999998", "999999", "000001", "000002"}, "6"),
     community_marks("999998", "999999", "000001", "000002"),
     "000002"},
    {"a reprint with new numbers of a range that went past 999999 ends the run",
     [](CheckRunTest& t) {
         set_last_check_used(t, "999997");
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run);
         // The exit code is 0 here as well. The request still names ZK301542.DAT and not the later
         // clock's file, which shows that the reprint did not rewrite it.
         run_ok(t, "7 ", k_reprint_new, {k_later});
     },
     {k_past_999999},
     community_checks({"999998", "999999", "000001", "000002"}, "6"),
     community_marks("999998", "999999", "000001", "000002"),
     "000002"},
    {"a run that ends on 999999 stores 999999 as the last check used",
     [](CheckRunTest& t) {
         // The four checks take 999996 to 999999 exactly. The request's last number is already
         // 000001, the next one to use, while the bank's last check used stays at 999999.
         set_last_check_used(t, "999995");
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run);
     },
     {{.work_file_path = "12\\ZK301542.DAT",
       .first_check = "999996",
       .last_check = "000001",
       .count = "000004",
       .total = "000004239.62",
       .status_word = "PRINTED",
       .status_code = "7"}},
     community_checks({"999996", "999997", "999998", "999999"}, "6"),
     community_marks("999996", "999997", "999998", "999999"),
     "999999"},
    {"a check taken back puts back the earlier register record that it replaced",
     [](CheckRunTest& t) {
         // The void record stands at the number of the run's second check, so the run first
         // replaces it. When printing then fails, 001002 must be back with vendor 000999 and
         // status "8", and the run's other checks must be gone.
         t.load("12\\APCHKF.DAT", "APCHKF",
                {{{"REGISTER_GL_ACCOUNT", "10100000"},
                  {"REGISTER_CHECK_NUMBER", "001002"},
                  {"REGISTER_SEQUENCE", "000000"},
                  {"REGISTER_VENDOR_NUMBER", "000999"},
                  {"REGISTER_STATUS_CODE", "8"},
                  {"REGISTER_AMOUNT", "5.00"}}});
         t.write_requests({RequestLine{}});
         // Calls t.run and not run_ok, because a printer failure ends the program with exit code
         // 1.
         const Outcome out = t.run("5 ", k_check_run, {"VURO_PRINTER=fail"});
         ASSERT_EQ(out.exit_code, 1) << out.err; // the reply to "Error selecting printer"
     },
     {{.count = "000000", .total = "000000000.00", .status_word = "FAILED", .status_code = "9"}},
     {{"001002", "000999", "8", "5.00"}},
     community_marks("", "", "", ""),
     "001000"},
    {"a printed check of another payee at the first number fails the request",
     [](CheckRunTest& t) { run_over_standing_check(t, "001001"); },
     {{.count = "000000", .total = "000000000.00", .status_word = "FAILED", .status_code = "9"}},
     {{"001001", "000999", "6", "5.00"}},
     community_marks("", "", "", ""),
     "001000"},
    {"a printed check of another payee at a later number takes back the checks before it",
     [](CheckRunTest& t) { run_over_standing_check(t, "001003"); },
     {{.count = "000000", .total = "000000000.00", .status_word = "FAILED", .status_code = "9"}},
     {{"001003", "000999", "6", "5.00"}},
     community_marks("", "", "", ""),
     "001000"},
    {"a printed check of another payee past 999999 fails the request",
     [](CheckRunTest& t) { run_over_standing_check(t, "000001", "999998"); },
     {{.count = "000000", .total = "000000000.00", .status_word = "FAILED", .status_code = "9"}},
     {{"000001", "000999", "6", "5.00"}},
     community_marks("", "", "", ""),
     "999998"},
    {"a void record at a number of the run is replaced, a printed check behind it stays",
     [](CheckRunTest& t) {
         // The run starts at 001001, so the printed check at 000900 lies below its numbers and
         // does not stop it. The void one at 001002 gives way to the run's second check.
         t.load("12\\APCHKF.DAT", "APCHKF",
                {register_record("000900", "6"), register_record("001002", "8")});
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run);
     },
     {k_printed},
     joined(std::vector<Register>{{"000900", "000999", "6", "5.00"}},
            community_checks({"001001", "001002", "001003", "001004"}, "6")),
     community_marks("001001", "001002", "001003", "001004"),
     "001004"},
    {"a second request for the bank does not pay the vouchers that a standing check paid",
     [](CheckRunTest& t) {
         // Both requests ask for the same vouchers. The first pays them all, so the second finds
         // nothing to pay, fails with a zero count and uses no number: the last check used stays
         // at 001004.
         t.write_requests({RequestLine{}, RequestLine{}});
         run_ok(t, "5 ", k_check_run);
     },
     {k_printed,
      {.count = "000000", .total = "000000000.00", .status_word = "FAILED", .status_code = "9"}},
     community_checks({"001001", "001002", "001003", "001004"}, "6"),
     community_marks("001001", "001002", "001003", "001004"),
     "001004"},
    {"a community without a name prints no other community's name on its stubs",
     [](CheckRunTest& t) {
         t.load_community("13");
         std::vector<Json> community = t.dump("13\\COMPFI.DAT", "COMPFI");
         community[0]["COMMUNITY_NAME"] = "";
         t.load("13\\COMPFI.DAT", "COMPFI", community);
         // The named community comes first, so a name left over from its pages would show up on
         // the stubs of community 13.
         t.write_requests({RequestLine{}, RequestLine{.community = "13"}});
         run_ok(t, "5 ", k_check_run);
     },
     {k_printed,
      [] {
          // Community 13 numbers its checks from its own data, so its request shows the same
          // range, 001001 to 001005, as the one for community 12.
          RequestLine second = k_printed;
          second.community = "13";
          second.work_file_path = "13\\ZK301542.DAT";
          return second;
      }()},
     community_checks({"001001", "001002", "001003", "001004"}, "6"),
     community_marks("001001", "001002", "001003", "001004"),
     "001004",
     joined(stub_communities(4, "Maple Grove Owners Association"), stub_communities(4, ""))},
    {"a voucher whose amount does not decode leaves its payee without a check",
     [](CheckRunTest& t) {
         // Vendor 000100's vouchers 000010 and 000012 share a check, so the bad amount leaves both
         // unpaid. The skipped payee uses up no number: vendor 000200 starts at 001001, and the
         // total is 480.00 + 95.00 + 2104.17 = 2679.17.
         t.load("12\\APOPEN.DAT", "APOPEN", vouchers_with_undecodable_amount(t));
         t.write_requests({RequestLine{}});
         const Outcome out = t.run("5 ", k_check_run);
         ASSERT_EQ(out.exit_code, 0) << out.err;
         EXPECT_NE(out.err.find("voucher 000012 of vendor 000100: its amount does not decode"),
                   std::string::npos)
             << out.err;
     },
     {{.work_file_path = "12\\ZK301542.DAT",
       .first_check = "001001",
       .last_check = "001004",
       .count = "000003",
       .total = "000002679.17",
       .status_word = "PRINTED",
       .status_code = "7"}},
     {{"001001", "000200", "6", "480.00"},
      {"001002", "000200", "6", "95.00"},
      {"001003", "000300", "6", "2104.17"}},
     community_marks("", "001001", "001002", "001003"),
     "001003"},
    {"a payee whose check or the request's total would pass 999,999,999.99 gets no check",
     [](CheckRunTest& t) {
         // Vendor 000200's first check reaches the limit exactly and is printed. Its 0.01 would
         // bring the total to 1,000,000,000.00 and is left out, yet the run goes on: vendor
         // 000300's 0.00 still fits and gets 001002.
         t.load_vouchers({{"000100", "000001", "600000000.00"},
                          {"000100", "000002", "400000000.00"}, // 1,000,000,000.00 together
                          {"000200", "000003", "999999999.99"},
                          {"000200", "000004", "0.01"}, // a check of its own, past the total
                          {"000300", "000005", "0.00"}});
         t.write_requests({RequestLine{}});
         run_ok(t, "5 ", k_check_run);
     },
     {{.work_file_path = "12\\ZK301542.DAT",
       .first_check = "001001",
       .last_check = "001003",
       .count = "000002",
       .total = "999999999.99",
       .status_word = "PRINTED",
       .status_code = "7"}},
     {{"001001", "000200", "6", "999999999.99"}, {"001002", "000300", "6", "0.00"}},
     {{"000001", ""}, {"000002", ""}, {"000003", "001001"}, {"000004", ""}, {"000005", "001002"}},
     "001002"},
    {"a read error of the work file while its pages print prints and keeps none of its checks",
     [](CheckRunTest& t) {
         // GTEST_SKIP returns from this lambda only; the test body asks IsSkipped before it
         // compares anything.
         if (!CheckRunTest::tracing_works())
             GTEST_SKIP() << "strace cannot trace here";
         t.write_requests({RequestLine{}});
         // strace watches only calls on the work file and makes the first pread64 on it fail with
         // EIO, so the file can be written normally and the error comes when its pages are read
         // back.
         const Outcome out = t.run_traced({"-P", t.host_file("12\\ZK301542.DAT").string(), "-e",
                                           "inject=pread64:error=EIO:when=1"},
                                          "5 ", k_check_run);
         ASSERT_EQ(out.exit_code, 0) << out.err;
         EXPECT_NE(out.err.find("could not all be printed"), std::string::npos) << out.err;
         EXPECT_TRUE(t.printed_pdfs().empty());
     },
     {{.count = "000000", .total = "000000000.00", .status_word = "FAILED", .status_code = "9"}},
     {},
     community_marks("", "", "", ""),
     "001000"},
    {"run mode \"5\" without its blank runs as \"5 \"",
     [](CheckRunTest& t) {
         t.write_requests({RequestLine{}});
         run_ok(t, "5", k_check_run);
     },
     {k_printed},
     community_checks({"001001", "001002", "001003", "001004"}, "6"),
     community_marks("001001", "001002", "001003", "001004"),
     "001004"},
};

class RunOutcomes : public CheckRunTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RunOutcomes, TheHostReadsBackWhatTheRunsDid) {
    const Case& c = GetParam();
    // The fixture itself is handed over, so the files that the case arranged are the ones dumped
    // below.
    c.runs(*this);
    // After a fatal failure or a skip the files are not in the state that the case describes, and
    // comparing them would only add misleading failures.
    if (HasFatalFailure() || IsSkipped())
        return;

    std::vector<std::string> expected_requests;
    for (const RequestLine& r : c.requests)
        expected_requests.push_back(r.text());
    EXPECT_EQ(requests(), expected_requests);

    std::vector<Register> registers;
    for (const Json& r : dump("12\\APCHKF.DAT", "APCHKF"))
        registers.emplace_back(r["REGISTER_CHECK_NUMBER"], r["REGISTER_VENDOR_NUMBER"],
                               r["REGISTER_STATUS_CODE"], r["REGISTER_AMOUNT"]);
    // The case is const, so a copy is sorted. The check number leads the tuple and decides the
    // order: a run past 999999 lists 999998 first, but 000001 comes first in the file.
    std::vector<Register> expected_registers = c.registers;
    std::ranges::sort(expected_registers);
    EXPECT_EQ(registers, expected_registers); // the file's key order

    Marks marks;
    for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN")) {
        const auto [number, paid] = paid_mark(v);
        // An unpaid voucher holds six blanks as its check number, which the cases write as "".
        marks[number] = paid == "      " ? "" : paid;
    }
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(last_check_used(), c.last_check_used);

    // The pages are read only for a case that names its stub lines; an empty list means not
    // checked, not that no page is expected.
    if (!c.stub_communities.empty()) {
        std::vector<std::string> lines;
        for (const std::string& page : printed_pages())
            lines.push_back(page_field(page, '6', "stub1", "community_line"));
        EXPECT_EQ(lines, c.stub_communities);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunOutcomes, ::testing::ValuesIn(k_cases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the case's sentence cannot serve. The index counts from 0,
                             // so the first case is case_1.
                             return "case_" + std::to_string(param.index + 1);
                         });

} // namespace
} // namespace vuro::checks::testing
