/*
 * Checks how vouchers become stub lines and when a stub stops taking them. The tests build voucher
 * records, run fill_stub_lines over a ListCursor and then look at three results: the returned line
 * count, the text in both stubs, and the cursor's position and marks. Most column checks go
 * through line_of, which prints a single voucher and returns its line, so their offsets count from
 * the start of that line.
 */
#include "checks/pages/stub_lines.hpp"

#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "tests/checks/pages/fixtures.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

using testing::ListCursor;
using testing::Voucher;

std::string_view stub_line(const PageImage& page, std::size_t stub, std::size_t n) {
    const FormSpec& form = page.form();
    return page.bytes().substr(form.stubs[stub].lines.offset + n * form.line_length,
                               form.line_length);
}

// The first stub line of one voucher on a layout.
std::string line_of(char layout, const Voucher& v) {
    // The voucher's own vendor number is passed as the payee, so the voucher always belongs to the
    // check. Both stubs must show the same line; the result is a copy because the page ends with
    // this function.
    PageImage page(form_for_layout(layout));
    ListCursor cursor({testing::apopen_record(v)});
    EXPECT_EQ(fill_stub_lines(page, v.vendor_number, false, "000777", "240305", cursor), 1u);
    EXPECT_EQ(stub_line(page, 0, 0), stub_line(page, 1, 0));
    return std::string(stub_line(page, 0, 0));
}

TEST(StubLines, AmountEdits) {
    struct Case {
        const char* id;
        char layout;
        std::int64_t invoice_cents, pay_cents;
        std::size_t offset, width; // the column looked at
        const char* text;
    };
    // Each row cuts one column out of the line. In e11, 12345678901 cents is 123,456,789.01, but
    // ten digits are kept, so the leading 1 goes and 23,456,789.01 prints. In e14, 999999999 cents
    // prints as 9999,999.99, with no comma before the millions. In e18, twelve nines lose one and
    // print as eleven.
    const Case cases[] = {
        // Layouts 6 and 8: invoice amount in 9 integer positions, net amount in 8.
        {"e1", '6', 123456, 0, 29, 15, "      1,234.56 "},
        {"e2", '6', 0, 0, 29, 15, "           .00 "},
        {"e3", '6', -500, 0, 29, 15, "          5.00c"},
        {"e4", '6', 99999999999, 0, 29, 15, "999,999,999.99 "},
        {"e5", '6', -99999999999, 0, 29, 15, "999,999,999.99c"},
        {"e6", '6', 0, 123456, 44, 14, "     1,234.56 "},
        {"e7", '6', 0, 0, 44, 14, "          .00 "},
        {"e8", '6', 0, 9999999999, 44, 14, "99,999,999.99 "},
        {"e9", '6', 0, -12500, 44, 14, "       125.00c"},
        // The net amount keeps ten digits: 100,000,000.00 and more lose their leading digits.
        {"e10", '6', 0, 10000000000, 44, 14, "          .00 "},
        {"e11", '8', 0, 12345678901, 44, 14, "23,456,789.01 "},
        {"e12", '6', 0, 123456, 60, 15, "           .00 "}, // discount always zero
        // Layout 9: every amount in 9 integer positions with one comma.
        {"e13", '9', 123456, 0, 54, 14, "     1,234.56 "},
        {"e14", '9', 999999999, 0, 54, 14, "  9999,999.99 "},
        {"e15", '9', 99999999999, 0, 54, 14, "999999,999.99 "},
        {"e16", '9', -12500, 0, 54, 14, "       125.00c"},
        {"e17", '9', 0, 0, 54, 14, "          .00 "},
        {"e18", '9', 0, 999999999999, 85, 14, "999999,999.99 "},
        {"e19", '9', 0, -100, 85, 14, "         1.00c"},
        {"e20", '9', 0, 123456, 69, 14, "          .00 "},
    };
    for (const Case& c : cases) {
        Voucher v;
        v.invoice_cents = c.invoice_cents;
        // The amount to pay goes in as the voucher amount; the payment amount stays 0 and so does
        // not replace it.
        v.voucher_cents = c.pay_cents;
        EXPECT_EQ(line_of(c.layout, v).substr(c.offset, c.width), c.text) << c.id;
    }
}

TEST(StubLines, WholeLines) {
    Voucher v;
    v.reference = "INV-2024-0117";
    v.description = "GATE-HOUSE REPAIR, NORTH";
    v.invoice_cents = -12500;
    v.voucher_cents = -12500;
    // The "-" of reference and description stays; only amounts print "c".
    EXPECT_EQ(line_of('6', v),
              "    45INV-2024-0117   3/01/24        125.00c       125.00c             .00 ");
    // Layout 8 prints layout 6's 75 positions and then a 40-position description: 24 characters of
    // text and 16 spaces here.
    EXPECT_EQ(line_of('8', v),
              "    45INV-2024-0117   3/01/24        125.00c       125.00c             .00 "
              "GATE-HOUSE REPAIR, NORTH " +
                  std::string(15, ' '));
    EXPECT_EQ(line_of('9', v),
              "    45 3/01/24INV-2024-0117  GATE-HOUSE REPAIR, NORTH        125.00c"
              "           .00          125.00c ");
}

TEST(StubLines, ColumnsFromTheVoucher) {
    Voucher v;
    v.number = "000000";
    // Leading zeros print as spaces, but the last digit stays, so number zero still shows a "0".
    EXPECT_EQ(line_of('6', v).substr(0, 6), "     0");
    v.number = "100045";
    EXPECT_EQ(line_of('6', v).substr(0, 6), "100045");
    // The invoice date when usable, else the voucher date.
    const std::pair<const char*, const char*> dates[] = {{"241115", "11/15/24"},
                                                         {"000000", " 3/05/24"},
                                                         {"      ", " 3/05/24"},
                                                         {"2411A5", " 3/05/24"}};
    // The fallback " 3/05/24" is the default voucher date 240305. One letter among the digits, as
    // in "2411A5", is enough to reject the whole invoice date.
    for (auto [invoice_date, shown] : dates) {
        v.invoice_date = invoice_date;
        EXPECT_EQ(line_of('6', v).substr(21, 8), shown) << invoice_date;
    }
    // A payment amount other than zero is paid instead of the voucher amount.
    v.voucher_cents = 50000;
    v.payment_cents = 20000;
    EXPECT_EQ(line_of('9', v).substr(85, 14), "       200.00 ");
}

TEST(StubLines, StubHoldsAsManyLinesAsItHas) {
    for (auto [layout, lines] : {std::pair{'6', 12u}, {'8', 6u}, {'9', 10u}}) {
        PageImage page(form_for_layout(layout));
        // Thirteen vouchers are one more than the largest stub holds (12 on layout 6), so on each
        // layout the stub fills up before the vouchers run out.
        ListCursor cursor(testing::vouchers_of("000412", 13));
        EXPECT_EQ(fill_stub_lines(page, "000412", false, "000777", "240305", cursor), lines);
        EXPECT_EQ(cursor.position(), lines) << "the next voucher waits";
        EXPECT_EQ(cursor.marks().size(), lines);
        // A mark joins the voucher's number with the check number and date passed to
        // fill_stub_lines.
        EXPECT_EQ(cursor.marks().front(), "000001:000777:240305");
        for (std::size_t n = 0; n < lines; ++n)
            EXPECT_EQ(stub_line(page, 0, n), stub_line(page, 1, n));
        const std::string last = std::to_string(lines);
        // Vouchers are numbered from 1, so the last line shows the line count itself: "    12" on
        // layout 6, "     6" on layout 8.
        EXPECT_EQ(stub_line(page, 0, lines - 1).substr(0, 6),
                  std::string(6 - last.size(), ' ') + last);
    }
}

TEST(StubLines, StopsAtAnotherPayeeOrOneVoucherPerCheck) {
    // Two vouchers for each of two payees. Four lines fit easily on layout 6, so a stop here comes
    // from the payee or the flag, not from a full stub.
    std::vector<std::string> vouchers = testing::vouchers_of("000412", 2);
    for (std::string& v : testing::vouchers_of("000500", 2))
        vouchers.push_back(v);
    {
        PageImage page(form_for_layout('6'));
        ListCursor cursor(vouchers);
        EXPECT_EQ(fill_stub_lines(page, "000412", false, "000777", "240305", cursor), 2u);
        // The cursor rests on the first voucher of 000500, unmarked and ready for the next check.
        EXPECT_EQ(cursor.position(), 2u);
    }
    {
        PageImage page(form_for_layout('6'));
        ListCursor cursor(vouchers);
        // With the one-voucher flag set, the payee's second voucher is left for another check, and
        // the second stub line stays blank.
        EXPECT_EQ(fill_stub_lines(page, "000412", true, "000777", "240305", cursor), 1u);
        EXPECT_EQ(cursor.position(), 1u);
        EXPECT_EQ(stub_line(page, 0, 1), std::string(75, ' '));
    }
}

TEST(StubLines, SampleLines) {
    const std::string mcr_line =
        "999999XXXXXXXXXXXXXXX99/99/99 99,999,999.99c99,999,999.99c   99,999,999.99c";
    PageImage page(form_for_layout('6'));
    fill_sample_stub_lines(page);
    for (std::size_t n = 0; n < 12; ++n) {
        EXPECT_EQ(stub_line(page, 0, n), mcr_line);
        EXPECT_EQ(stub_line(page, 1, n), mcr_line);
    }
    PageImage page8(form_for_layout('8'));
    fill_sample_stub_lines(page8);
    EXPECT_EQ(stub_line(page8, 1, 5), mcr_line + std::string(40, 'X'));
}

} // namespace
} // namespace vuro::checks
