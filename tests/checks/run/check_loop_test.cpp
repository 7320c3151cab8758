// The grouping of a request's selected vouchers into checks, end to end through a mode "5 "
// run: which payees get a check, with which number and amount, and which vouchers it marks.
#include "tests/checks/run/check_run_fixture.hpp"

#include <iomanip>
#include <map>
#include <sstream>

namespace vuro::checks::testing {
namespace {

const std::string k_check_run = print_options('0', "250131");

struct Check {
    std::string number;
    std::string vendor;
    std::string amount; // empty: not compared
    friend bool operator==(const Check&, const Check&) = default;
};

// GoogleTest finds this by its name and argument type, and a failed comparison of check lists then
// prints readable fields instead of raw bytes.
void PrintTo(const Check& c, std::ostream* out) {
    *out << c.number << " " << c.vendor << " " << c.amount;
}

class PayeeGrouping : public CheckRunTest {};

TEST_F(PayeeGrouping, PayeesBecomeChecks) {
    const std::string nine_nines = "999999999.99";
    // Vouchers are given as vendor, number, amount, then optionally bank, status and payment
    // amount. The expected checks stand in the order the register is dumped, which is by number:
    // case 7 lists 000001 first although 999999 was given out before it. In case 1 the total is
    // 100.00 - 250.00 = -150.00, and the skipped payee uses up no number, so the next one gets
    // 001001. In case 6 the amounts 1.00, 2.00 and 4.00 make 7.00, while the voucher with status
    // "2" is left out.
    const struct Case {
        const char* id;
        std::vector<Voucher> vouchers;
        std::string last_used; // the bank's last check used before the run
        std::vector<Check> checks;
        std::map<std::string, std::string> marks; // voucher -> check number, "" unpaid
        std::string last_used_after;
        std::string request_range; // first and last check number written into the request
    } cases[] = {
        {"1 negative total skipped",
         {{"000100", "000001", "100.00"},
          {"000100", "000002", "-250.00"},
          {"000300", "000003", "50.00"}},
         "001000",
         {{"001001", "000300", "50.00"}},
         {{"000001", ""}, {"000002", ""}, {"000003", "001001"}},
         "001001",
         "001001001002"},
        {"2 zero total printed",
         {{"000100", "000001", "100.00"}, {"000100", "000002", "-100.00"}},
         "001000",
         {{"001001", "000100", "0.00"}},
         {{"000001", "001001"}, {"000002", "001001"}},
         "001001",
         "001001001002"},
        {"3 the limit: a check past 999,999,999.99 skipped, one of 999,999,999.99 paid",
         {{"000100", "000001", nine_nines},
          {"000100", "000002", "0.01"},
          {"000300", "000003", "999999999.98"},
          {"000300", "000004", "0.01"}},
         "001000",
         {{"001001", "000300", nine_nines}},
         {{"000001", ""}, {"000002", ""}, {"000003", "001001"}, {"000004", "001001"}},
         "001001",
         "001001001002"},
        {"4 one check per voucher",
         {{"000200", "000003", "3.00"}, {"000200", "000001", "1.00"}, {"000200", "000002", "2.00"}},
         "001000",
         {{"001001", "000200", "1.00"}, {"001002", "000200", "2.00"}, {"001003", "000200", "3.00"}},
         {{"000001", "001001"}, {"000002", "001002"}, {"000003", "001003"}},
         "001003",
         "001001001004"},
        {"5 another bank's voucher neither paid nor splitting the payee",
         {{"000100", "000001", "100.00"},
          {"000100", "000002", "999.00", "02"},
          {"000100", "000003", "50.00"}},
         "001000",
         {{"001001", "000100", "150.00"}},
         {{"000001", "001001"}, {"000002", ""}, {"000003", "001001"}},
         "001001",
         "001001001002"},
        {"6 a selected voucher without a bank code paid from the default bank",
         {{"000100", "000001", "1.00", "  "},
          {"000100", "000002", "2.00", "00"},
          {"000100", "000003", "4.00", "7A"},
          {"000100", "000004", "8.00", "  ", "2"}},
         "001000",
         {{"001001", "000100", "7.00"}},
         {{"000001", "001001"}, {"000002", "001001"}, {"000003", "001001"}, {"000004", ""}},
         "001001",
         "001001001002"},
        {"7 999999 followed by 000001",
         {{"000100", "000001", "10.00"}, {"000300", "000002", "20.00"}},
         "999998",
         {{"000001", "000300", "20.00"}, {"999999", "000100", "10.00"}},
         {{"000001", "999999"}, {"000002", "000001"}},
         "000001",
         "999999000002"},
        {"8 a payee without a vendor record skipped",
         {{"000150", "000001", "10.00"}, {"000300", "000002", "20.00"}},
         "001000",
         {{"001001", "000300", "20.00"}},
         {{"000001", ""}, {"000002", "001001"}},
         "001001",
         "001001001002"},
        {"9 a payment amount paid instead of the voucher amount",
         {{"000100", "000001", "100.00", "01", "1", "-40.00"}, {"000100", "000002", "60.00"}},
         "001000",
         {{"001001", "000100", "20.00"}},
         {{"000001", "001001"}, {"000002", "001001"}},
         "001001",
         "001001001002"},
    };
    // The fixture's folder lasts for the whole loop, so vouchers, last number, register and
    // request are all set anew; otherwise a case would see the checks of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        load_vouchers(c.vouchers);
        // The account is read, changed in one field and written back, which keeps the rest of the
        // community's bank data as it was.
        std::vector<Json> accounts = dump("12\\CSHACT.DAT", "CSHACT");
        accounts[0]["LAST_CHECK_USED"] = c.last_used;
        load("12\\CSHACT.DAT", "CSHACT", accounts);
        load("12\\APCHKF.DAT", "APCHKF", {});
        write_requests({RequestLine{}});

        // A failed run ends the whole test, so the cases after it are not played.
        ASSERT_EQ(run("5 ", k_check_run).exit_code, 0);

        std::vector<Check> checks;
        for (const Json& r : dump("12\\APCHKF.DAT", "APCHKF")) {
            EXPECT_EQ(r["REGISTER_STATUS_CODE"], "6");
            checks.push_back(
                {r["REGISTER_CHECK_NUMBER"], r["REGISTER_VENDOR_NUMBER"], r["REGISTER_AMOUNT"]});
        }
        // An expected check without an amount has the actual amount cleared to match. Both sizes
        // bound the loop, so a differing number of checks is left for the comparison below to
        // report.
        for (std::size_t n = 0; n < checks.size() && n < c.checks.size(); ++n)
            if (c.checks[n].amount.empty())
                checks[n].amount.clear();
        EXPECT_EQ(checks, c.checks);
        for (const auto& [number, check] : c.marks) {
            const Json v = voucher(number);
            // An unpaid voucher carries six blanks as its check number.
            EXPECT_EQ(v["PAID_CHECK_NUMBER"], check.empty() ? "      " : check) << number;
            if (!check.empty()) {
                // Paying writes the bank into the voucher: in case 6 the codes blank, "00" and
                // "7A" all become "01". An unpaid voucher is not held to this, since case 5 keeps
                // one for bank "02".
                EXPECT_EQ(v["VOUCHER_BANK_CODE"], "01") << number;
            }
        }
        EXPECT_EQ(last_check_used(), c.last_used_after);
        // The second number is one past the last check: three checks from 001001 give 001001 and
        // 001004, and in case 7 the number after 000001 is 000002.
        EXPECT_EQ(requests()[0].substr(89, 12), c.request_range);
        // The count of checks follows directly as six digits with leading zeros, "000003" for case
        // 4.
        EXPECT_EQ(
            requests()[0].substr(101, 6),
            (std::ostringstream() << std::setw(6) << std::setfill('0') << c.checks.size()).str());
    }
}

} // namespace
} // namespace vuro::checks::testing
