/*
 * Turns vouchers into remittance lines and puts each line on both stubs of a page. voucher_line
 * and sample_line walk the form's column table in the same way: they make a column's text, fit it
 * to the width and lay it over a blank line. fill_stub_lines drives the cursor and so also marks
 * the listed vouchers paid, while fill_sample_stub_lines needs no voucher.
 */
#include "checks/pages/stub_lines.hpp"

#include "checks/pages/text_helpers.hpp"
#include "checks/pages/voucher_amount.hpp"
#include "records/codec.hpp"
#include "records/edit.hpp"
#include "records/layouts/apopen.hpp"

#include <algorithm>
#include <string>

namespace vuro::checks {

namespace {

namespace ap = records::apopen;

// An amount column: the edit, with the sign printed as "c".
std::string edited_amount(const StubColumnSpec& column, Money amount) {
    std::string text = records::edit_number(column.picture, amount.cents(), 2);
    // Every minus sign in the edited text is replaced, wherever the picture places it, and the
    // length stays the same.
    std::replace(text.begin(), text.end(), '-', 'c');
    return text;
}

// Leading zeros of the voucher number print as blanks, at most five.
std::string voucher_number_text(std::string_view number) {
    std::string text(number);
    // The text keeps its length, so the digits stay in their positions: "000123" becomes "   123",
    // and "000000" becomes "     0" because the sixth character is not reached.
    for (std::size_t i = 0; i < text.size() && i < 5 && text[i] == '0'; ++i)
        text[i] = ' ';
    return text;
}

std::string_view usable_date(std::string_view voucher) {
    std::string_view invoice_date = records::get_text(voucher, ap::invoice_date);
    // An invoice date with a non-digit in it, or all zeros, gives way to the voucher date, which
    // is returned without a check of its own.
    if (records::is_digits(invoice_date) && invoice_date != "000000")
        return invoice_date;
    return records::get_text(voucher, ap::voucher_date);
}

std::string voucher_line(const FormSpec& form, std::string_view voucher) {
    const Money paid = voucher_pay_amount(voucher);
    // The discount is zero for every voucher here, so the net amount column shows the same figure
    // as the pay amount column.
    const Money discount{};
    std::string line(form.line_length, ' ');
    for (const StubColumnSpec& column : form.line_columns) {
        std::string text;
        switch (column.column) {
        case StubColumn::voucher_number:
            text = voucher_number_text(records::get_text(voucher, ap::voucher_number));
            break;
        case StubColumn::invoice_reference:
            text = records::get_text(voucher, ap::invoice_reference);
            break;
        case StubColumn::stub_date:
            text = stub_date(usable_date(voucher));
            break;
        case StubColumn::description:
            text = records::get_text(voucher, ap::voucher_description);
            break;
        case StubColumn::invoice_amount:
            // An invoice amount that does not decode prints as zero and does not stop the line.
            text = edited_amount(
                column,
                Money::from_cents(records::get_packed(voucher, ap::invoice_amount).value_or(0)));
            break;
        case StubColumn::net_amount:
            text = edited_amount(column, paid - discount);
            break;
        case StubColumn::discount:
            text = edited_amount(column, discount);
            break;
        case StubColumn::pay_amount:
            text = edited_amount(column, paid);
            break;
        }
        // The text must be exactly as wide as the column: replacing the span with a shorter or
        // longer text would shift the columns after it and change the length of the line.
        text.resize(column.width, ' ');
        line.replace(column.offset, column.width, text);
    }
    return line;
}

std::string sample_line(const FormSpec& form) {
    // This is -99,999,999.99, an amount with ten digits and a sign, so the sample shows how wide
    // an amount can print.
    const Money sample = Money::from_cents(-9'999'999'999);
    std::string line(form.line_length, ' ');
    for (const StubColumnSpec& column : form.line_columns) {
        std::string text;
        std::size_t width = column.width;
        switch (column.column) {
        case StubColumn::voucher_number:
            text.assign(width, '9');
            break;
        case StubColumn::invoice_reference:
            text.assign(width, 'X');
            break;
        case StubColumn::stub_date:
            text = "99/99/99";
            break;
        case StubColumn::description:
            // The description and the rest of the line.
            width = form.line_length - column.offset;
            // These placeholders run to the end of the line, so a column to the right of the
            // description shows up only if the table lists it later and it writes over them.
            text.assign(width, 'X');
            break;
        case StubColumn::invoice_amount:
        case StubColumn::net_amount:
        case StubColumn::discount:
        case StubColumn::pay_amount:
            text = edited_amount(column, sample);
            break;
        }
        text.resize(width, ' ');
        line.replace(column.offset, width, text);
    }
    return line;
}

} // namespace

std::size_t fill_stub_lines(PageImage& page, std::string_view vendor_number,
                            bool one_check_per_voucher, std::string_view check_number,
                            std::string_view check_date, VoucherCursor& vouchers) {
    const FormSpec& form = page.form();
    std::size_t count = 0;
    for (std::optional<std::string_view> voucher = vouchers.current(); voucher;
         voucher = vouchers.current()) {
        // The line is built before mark_paid and read_next, because the voucher text comes from
        // the cursor's current record and those calls rewrite it and move on. The first voucher is
        // not compared with vendor_number, so the caller must have the cursor on one of that
        // payee's vouchers.
        page.put_stub_line(count++, voucher_line(form, *voucher));
        vouchers.mark_paid(check_number, check_date);
        vouchers.read_next();
        // The cursor has already moved on when the loop stops here. With 13 vouchers of one vendor
        // on MCRVSN, 12 are listed, the count returned is 12 and the cursor holds the 13th.
        // Stopping at a full stub also keeps put_stub_line from throwing.
        if (one_check_per_voucher || count >= form.lines_per_stub)
            break;
        const std::optional<std::string_view> next = vouchers.current();
        // The scan covers all payees, so a change of vendor number ends this payee's lines, as
        // does the end of the scan.
        if (!next || records::get_text(*next, ap::voucher_vendor_number) != vendor_number)
            break;
    }
    return count;
}

void fill_sample_stub_lines(PageImage& page) {
    const std::string line = sample_line(page.form());
    for (std::size_t n = 0; n < page.form().lines_per_stub; ++n)
        page.put_stub_line(n, line);
}

} // namespace vuro::checks
