/*
 * Formats whole checks and compares the pages with golden texts or with single fields cut out at
 * the form's offsets. Records come from the fixtures, CheckPages reads vouchers through a
 * ListCursor, and finished pages go to the sink of a PageLog. The cursor's end position shows how
 * many vouchers a check took, and its marks show what was written against them. Tests of settings
 * gather several runs in one log, with a title before each, and compare it once.
 */
#include "checks/pages/check_pages.hpp"

#include "checks/pages/voucher_amount.hpp"
#include "tests/checks/pages/fixtures.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

using namespace testing;

// Three vouchers of the payee: an invoice, a credit without invoice date, and one paid at
// a payment amount below its voucher amount; then a voucher of the next payee.
std::vector<std::string> three_vouchers() {
    // The invoice keeps the fixture's default values; the other vouchers change just the fields
    // that matter to their case.
    Voucher invoice;
    Voucher credit;
    credit.number = "000046";
    credit.reference = "CREDIT-0042";
    credit.invoice_date = "000000";
    credit.voucher_date = "240228";
    credit.invoice_cents = credit.voucher_cents = -12500;
    credit.description = "RETURNED MULCH";
    Voucher partial;
    partial.number = "000047";
    partial.reference = "GH-88";
    partial.invoice_date = "241002";
    partial.invoice_cents = partial.voucher_cents = 75000;
    // The payment amount of 500.00 stands against a voucher amount of 750.00, so a check that used
    // the wrong one would show a different figure.
    partial.payment_cents = 50000;
    partial.description = "GATE-HOUSE REPAIR";
    Voucher next_payee;
    // Another vendor number ends the payee's run of vouchers; the cursor has to stop here.
    next_payee.vendor_number = "000500";
    next_payee.number = "000048";
    return {apopen_record(invoice), apopen_record(credit), apopen_record(partial),
            apopen_record(next_payee)};
}

// The sum of the payee's vouchers, as the run loop hands it over.
Money sum_of(const std::vector<std::string>& vouchers, std::string_view vendor_number) {
    // The vendor number is the six characters from offset 1 of the voucher record. With no match
    // the sum stays at Money's default value.
    Money sum;
    for (const std::string& v : vouchers)
        if (std::string_view(v).substr(1, 6) == vendor_number)
            sum = sum + voucher_pay_amount(v);
    return sum;
}

// Holds the inputs of one check with working defaults, so a test changes just what it is about.
// format builds a new formatter and cursor on each call and sums the vouchers of payee 000412, so
// replaced vouchers should belong to that payee.
struct CheckRun {
    Request request;
    std::string vendor = vendor_record();
    std::vector<std::string> vouchers = three_vouchers();
    std::string check_number = "000124";

    // Formats the check on a layout into `log`; returns the cursor's end position.
    std::size_t format(char layout, PageLog& log) const {
        CheckPages pages(form_for_layout(layout), request.records());
        ListCursor cursor(vouchers);
        pages.format_check({vendor, check_number, sum_of(vouchers, "000412")}, cursor, log.sink());
        // The position is the index of the first voucher not taken: 3 when the payee's three
        // vouchers are used and the fourth belongs to another payee.
        return cursor.position();
    }
};

TEST(CheckPages, OneCheckPerLayout) {
    CheckRun run;
    Vendor v;
    v.address[1] = ""; // the third address line moves up
    run.vendor = vendor_record(v);
    for (const FormSpec& form : check_forms()) {
        PageLog log;
        EXPECT_EQ(run.format(form.layout_code, log), 3u) << "left on the next payee's voucher";
        EXPECT_EQ(log.pages().size(), 1u);
        // The golden name is built from the form's id, so a form added to check_forms needs its
        // own golden text.
        expect_golden("check_" + std::string(form.form_id), log.text());
    }
}

TEST(CheckPages, ContinuationPagesComeBeforeTheCheck) {
    // The counts are more than one page holds on each layout. The page total includes the check
    // itself, so 25 vouchers on layout '6' give two continuation pages and then the check.
    for (auto [layout, count, pages] : {std::tuple{'6', 25u, 3u}, {'8', 7u, 2u}, {'9', 11u, 2u}}) {
        CheckRun run;
        run.vouchers = vouchers_of("000412", count);
        PageLog log;
        CheckPages formatter(form_for_layout(layout), run.request.records());
        ListCursor cursor(run.vouchers);
        formatter.format_check({run.vendor, "000124", sum_of(run.vouchers, "000412")}, cursor,
                               log.sink());
        EXPECT_EQ(log.pages().size(), pages) << layout;
        // One mark per voucher, including those listed on continuation pages. The text after a
        // mark's first six characters must carry the check's number.
        ASSERT_EQ(cursor.marks().size(), count) << layout;
        for (const std::string& mark : cursor.marks())
            EXPECT_EQ(mark.substr(6), ":000124:240305") << "marked with the check's number";
        expect_golden("continuation_" + std::string(form_for_layout(layout).form_id), log.text());
    }
}

TEST(CheckPages, OneCheckPerVoucherHasNoContinuation) {
    CheckRun run;
    Vendor v;
    v.one_check_per_voucher = 'Y';
    run.vendor = vendor_record(v);
    run.vouchers = vouchers_of("000412", 3);
    PageLog log;
    // Of the three vouchers just the first is taken, so the position is 1 and the caller can go on
    // with the next check from there. The sum handed over still covers all three; this test looks
    // at position and page count.
    EXPECT_EQ(run.format('6', log), 1u);
    EXPECT_EQ(log.pages().size(), 1u);
}

TEST(CheckPages, ZeroAmountIsVoid) {
    CheckRun run;
    std::vector<std::string> vouchers = vouchers_of("000412", 2);
    Voucher credit;
    credit.number = "000003";
    credit.invoice_cents = credit.voucher_cents = -20003; // the two vouchers: 100.01 + 100.02
    vouchers.push_back(apopen_record(credit));
    run.vouchers = vouchers;
    // If the fixture amounts changed, the sum would no longer be zero and the golden text would be
    // compared with an ordinary check; this stops the test before that.
    ASSERT_TRUE(sum_of(vouchers, "000412").is_zero());
    PageLog log;
    run.format('6', log);
    expect_golden("zero_amount", log.text());
}

TEST(CheckPages, CommunityBlock) {
    struct Case {
        const char* title;
        char print_block, code_flag;
        const char* code;
        Community community;
    };
    // Each variant changes the fields that move the block's lines: a name that fills 30
    // characters, a missing street, and a short city with no zip extension.
    Community long_name;
    long_name.name = "THE GREATER NORTHSHORE ESTATES";
    Community no_street;
    no_street.street = "";
    no_street.zip_extension = "0000";
    Community short_city;
    short_city.city = "AVA";
    short_city.zip_extension = "";
    const Case cases[] = {
        {"both flags, code of two", 'Y', 'Y', "12 ", {}},
        {"both flags, code of three, long name", 'Y', 'Y', "123", long_name},
        {"name only, no street, extension 0000", 'Y', 'N', "12 ", no_street},
        {"code only, short city, no extension", 'N', 'Y', "12 ", short_city},
        {"neither flag", 'N', 'N', "12 ", {}},
    };
    PageLog log;
    for (const Case& c : cases) {
        // A new run for each case keeps one case's settings and community out of the next; the log
        // alone is shared.
        CheckRun run;
        Settings s;
        s.print_community_block = c.print_block;
        s.community_code_flag = c.code_flag;
        run.request.syctlf = syctlf_record(s);
        run.request.compfi = compfi_record(c.community);
        run.request.community_code = c.code;
        log.set_title(c.title);
        run.format('6', log);
    }
    expect_golden("community_block", log.text());
}

TEST(CheckPages, VoidAfterNotice) {
    // The days cover zero, a leading zero, two digits and a value with a letter in it; the last
    // case turns the flag off while the days stay valid.
    const std::pair<char, const char*> cases[] = {
        {'Y', "000"}, {'Y', "005"}, {'Y', "090"}, {'Y', "0X5"}, {'N', "090"}};
    PageLog log;
    for (auto [flag, days] : cases) {
        CheckRun run;
        Settings s;
        s.void_after_flag = flag;
        s.void_after_days = days;
        run.request.syctlf = syctlf_record(s);
        log.set_title(std::string("flag ") + flag + " days " + days);
        run.format('9', log);
    }
    expect_golden("void_after", log.text());
}

TEST(CheckPages, CheckNumberOptions) {
    PageLog log;
    for (char option : {' ', 'S', 'C', 'N'}) {
        for (char layout : {'6', '9'}) {
            CheckRun run;
            Settings s;
            s.check_number_option = option;
            run.request.syctlf = syctlf_record(s);
            // Eleven vouchers overflow a page on layout '9', as in the continuation test, so the
            // option is seen on continuation pages as well as on the check.
            run.vouchers = vouchers_of("000412", layout == '6' ? 13 : 11);
            log.set_title(std::string("option '") + option + "'");
            run.format(layout, log);
        }
    }
    expect_golden("check_number_option", log.text());
}

TEST(CheckPages, AmountEditsOfStubAndFace) {
    struct Case {
        std::int64_t cents;
        const char* stub;
        const char* face;
    };
    // The stub edit fills with blanks over 16 characters, the face edit with asterisks and one
    // blank behind, 17 in all. One cent prints as ".01" without a zero before the point, and
    // 9,999,999,999.99 fills all 16 places, leaving no filler.
    const Case cases[] = {
        {123456, "        1,234.56", "********1,234.56 "},
        {1, "             .01", "*************.01 "},
        {999999999999, "9,999,999,999.99", "9,999,999,999.99 "},
    };
    const FormSpec& form = form_for_layout('8');
    for (const Case& c : cases) {
        CheckRun run;
        CheckPages formatter(form, run.request.records());
        ListCursor cursor(run.vouchers);
        PageLog log;
        // The amount printed is the one handed over, not a sum made by the formatter, so any value
        // can be tried with the same vouchers.
        formatter.format_check({run.vendor, "000124", Money::from_cents(c.cents)}, cursor,
                               log.sink());
        const std::string& page = log.pages().at(0);
        EXPECT_EQ(page.substr(form.stubs[0].amount.offset, 16), c.stub) << c.cents;
        EXPECT_EQ(page.substr(form.stubs[1].amount.offset, 16), c.stub) << c.cents;
        EXPECT_EQ(page.substr(form.face.amount.offset, 17), c.face) << c.cents;
    }
}

TEST(CheckPages, EveryCheckCarriesItsOwnNumberAndStartsBlank) {
    CheckRun run;
    std::vector<std::string> vouchers = three_vouchers();
    // One formatter and one cursor serve both checks: the first leaves the cursor on the fourth
    // voucher, which belongs to payee 000500, and the second goes on from there.
    CheckPages formatter(form_for_layout('6'), run.request.records());
    ListCursor cursor(vouchers);
    PageLog log;
    Vendor second;
    second.number = "000500";
    // Both lines are emptied because a third address line would move up into an empty second one
    // and fill the place checked below.
    second.address[1] = "";
    second.address[2] = "";
    formatter.format_check({run.vendor, "000124", Money::from_cents(160956)}, cursor, log.sink());
    formatter.format_check({vendor_record(second), "000125", Money::from_cents(123456)}, cursor,
                           log.sink());
    ASSERT_EQ(log.pages().size(), 2u);
    const FormSpec& form = form_for_layout('6');
    const std::string& page = log.pages()[1];
    // Segment 1 holds the second check's number between two C symbols, padded with blanks to 22
    // characters.
    EXPECT_EQ(page.substr(form.face.micr_line.offset, 22), "C000125C" + std::string(14, ' '));
    // What the first check filled and the second does not is blank.
    EXPECT_EQ(page.substr(form.stubs[0].lines.offset + 75, 75), std::string(75, ' '));
    EXPECT_EQ(page.substr(form.face.payee_address[1].offset, 35), std::string(35, ' '));
}

} // namespace
} // namespace vuro::checks
