/*
 * Steps check numbers forwards and backwards on a ring from 1 to 999999, and builds the MICR line
 * that carries a number. For that line, micr_field either returns blanks or hands the bank's
 * segments to fill_micr_check_number, which runs each one through fill_segment; FilledMicr::line
 * then joins the results. No state is kept between calls.
 */
#include "checks/pages/check_number.hpp"

#include "records/codec.hpp"

namespace vuro::checks {

namespace {

constexpr std::size_t k_check_digits = 6;
constexpr std::size_t k_micr_work = 32;

// One segment: `walked` positions of the source (blank-padded to 32) are filled, the first
// `kept` characters returned.
std::string fill_segment(std::string_view source, std::string_view digits, std::size_t walked,
                         std::size_t kept) {
    std::string work(source.substr(0, k_micr_work));
    work.resize(k_micr_work, ' ');
    std::size_t used = 0;
    for (std::size_t i = 0; i < walked; ++i) {
        char& c = work[i];
        // `used` counts from the first "X", and the next five positions are overwritten whatever
        // they hold: "/X12345/" with 000123 becomes "C000123C". A later "X" raises `used` to 7,
        // where the test below keeps it from reading past the digits.
        if (c == 'X' || (used >= 1 && used <= 5)) {
            ++used;
            if (used <= k_check_digits)
                c = digits[used - 1];
        }
        switch (c) {
        case '/':
            c = 'C';
            break;
        case '-':
            c = 'D';
            break;
        case '[':
            c = 'B';
            break;
        case ']':
            c = 'A';
            break;
        default:
            break;
        }
    }
    work.resize(kept);
    return work;
}

} // namespace

std::string next_check_number(std::string_view number) {
    std::int64_t value = 0;
    if (number.size() == k_check_digits)
        value = records::parse_digits(number).value_or(0);
    // A malformed number counts as 0 and so gives "000001"; in previous_check_number it gives
    // "999999".
    return records::digits_text(value == 999999 ? 1 : value + 1, k_check_digits);
}

std::string previous_check_number(std::string_view number) {
    std::int64_t value = 0;
    if (number.size() == k_check_digits)
        value = records::parse_digits(number).value_or(0);
    return records::digits_text(value <= 1 ? 999999 : value - 1, k_check_digits);
}

std::string FilledMicr::line() const {
    // 22 + 1 + 9 + 1 + 31 makes the 64 characters of the form's micr_line field.
    return segment_1 + 'A' + routing + 'A' + segment_3;
}

FilledMicr fill_micr_check_number(const MicrSegments& bank, std::string_view check_number) {
    // fill_segment indexes six digits, so a short number is filled with zeros on the right: "123"
    // becomes "123000".
    std::string digits(check_number.substr(0, k_check_digits));
    digits.resize(k_check_digits, '0');
    return {fill_segment(bank.segment_1, digits, k_micr_work, 22),
            fill_segment(bank.routing, digits, 9, 9),
            fill_segment(bank.segment_3, digits, k_micr_work, 31)};
}

std::string micr_field(const FormSpec& form, const MicrSegments& bank,
                       std::string_view check_number) {
    if (form.micr_needs_segments &&
        (records::is_blank(bank.routing) || records::is_blank(bank.segment_3)))
        return std::string(form.face.micr_line.width, ' ');
    return fill_micr_check_number(bank, check_number).line();
}

} // namespace vuro::checks
