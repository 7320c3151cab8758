/*
 * Turns numbers and text into the bytes of record fields and back. The field accessors get their
 * bytes through slice, so a field outside the record is refused before any byte is touched. The
 * decimal writers share low_digits, which cuts a value to the digits that fit, while the readers
 * answer nullopt for bytes that do not form a number. get_number and put_number choose the codec
 * by the field's kind. Nothing is kept between calls.
 */
#include "records/codec.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vuro::records {

namespace {

std::uint64_t magnitude(std::int64_t value) {
    // Negating after the cast to unsigned also works for the smallest int64_t, whose magnitude has
    // no positive int64_t.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

void check_digit_count(std::size_t n) {
    // 18 is the largest count for which every run of digits fits an int64_t; 19 nines would not.
    if (n == 0 || n > 18)
        throw std::out_of_range("numeric field of " + std::to_string(n) + " digits");
}

std::uint64_t low_digits(std::int64_t value, std::size_t n) {
    // The remainder by 10^n drops the high-order digits: 12345 in 3 digits gives 12345 % 1000 =
    // 345.
    return magnitude(value) % (static_cast<std::uint64_t>(max_for_digits(n)) + 1);
}

void write_digits(std::span<char> out, std::uint64_t value) {
    // Filled from the last byte backwards, so a short value gets leading zeros: 42 in 5 bytes
    // becomes "00042".
    for (std::size_t i = out.size(); i-- > 0;) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

std::optional<std::int64_t> read_digits(std::string_view text) {
    // The length limit keeps the sum below from overflowing. Spaces and signs are refused as well,
    // so a blank field gives nullopt and not 0.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Sign overpunch of the last digit: negative digits are the digit with 0x40 added ("p".."y").
constexpr char k_negative_zero = 'p';

} // namespace

ConstBytes slice(ConstBytes record, std::size_t offset, std::size_t width) {
    // Compared in two steps because offset + width could wrap around and pass a single check; the
    // subtraction cannot wrap once the offset is known to be inside.
    if (offset > record.size() || width > record.size() - offset)
        throw std::out_of_range("field outside the record");
    return record.substr(offset, width);
}

Bytes slice(Bytes record, std::size_t offset, std::size_t width) {
    if (offset > record.size() || width > record.size() - offset)
        throw std::out_of_range("field outside the record");
    return record.subspan(offset, width);
}

void put_text(Bytes record, const Field& f, std::string_view value) {
    Bytes out = slice(record, f);
    std::size_t n = std::min(out.size(), value.size());
    std::copy_n(value.begin(), n, out.begin());
    // The rest of the field is always overwritten, so nothing of a longer earlier value stays
    // behind.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), ' ');
}

std::string_view get_text(ConstBytes record, const Field& f) {
    return slice(record, f);
}

std::string_view trimmed(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool is_blank(std::string_view text) {
    // Empty text counts as blank, whereas is_digits refuses it.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Has no length limit, so a run of more than 18 digits passes here and still gives nullopt in
// parse_digits.
bool is_digits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::int64_t max_for_digits(std::size_t n) {
    check_digit_count(n);
    std::int64_t value = 9;
    for (std::size_t i = 1; i < n; ++i)
        value = value * 10 + 9;
    return value;
}

std::uint64_t power_of_ten(unsigned n) {
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::string digits_text(std::int64_t value, std::size_t width) {
    check_digit_count(width);
    std::string text(width, '0');
    write_digits(text, low_digits(value, width));
    return text;
}

std::optional<std::int64_t> parse_digits(std::string_view text) {
    return read_digits(text);
}

std::string signed_digits_text(std::int64_t value, std::size_t width) {
    std::string text = digits_text(value, width);
    // The test is on the digits kept, not on the value, so no negative zero is written: -100 in 2
    // digits becomes a plain "00". Otherwise the last digit takes the sign: -123 in 5 digits
    // becomes "0012s", as 's' is 'p' + 3.
    if (value < 0 && low_digits(value, width) != 0)
        text.back() = static_cast<char>(text.back() - '0' + k_negative_zero);
    return text;
}

std::optional<std::int64_t> parse_signed_digits(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    char last = text.back();
    bool negative = last >= k_negative_zero && last <= k_negative_zero + 9;
    std::string digits(text);
    // The sign is taken off in a copy so that read_digits sees plain digits: "0012s" becomes
    // "00123" and is returned as -123. A stored negative zero such as "0p" is accepted and gives
    // 0.
    if (negative)
        digits.back() = static_cast<char>(last - k_negative_zero + '0');
    auto value = read_digits(digits);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<std::int64_t> get_digits(ConstBytes record, const Field& f) {
    return read_digits(slice(record, f));
}

void put_digits(Bytes record, const Field& f, std::int64_t value) {
    Bytes out = slice(record, f);
    check_digit_count(out.size());
    write_digits(out, low_digits(value, out.size()));
}

std::optional<std::int64_t> get_signed_digits(ConstBytes record, const Field& f) {
    return parse_signed_digits(slice(record, f));
}

void put_signed_digits(Bytes record, const Field& f, std::int64_t value) {
    // The text is complete before the record is touched, so a width that is refused leaves the
    // record as it was.
    std::string text = signed_digits_text(value, f.width);
    std::copy(text.begin(), text.end(), slice(record, f).begin());
}

std::optional<std::int64_t> get_packed(ConstBytes record, const Field& f) {
    ConstBytes in = slice(record, f);
    check_digit_count(f.digit_count());
    std::int64_t value = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        auto byte = static_cast<unsigned char>(in[i]);
        unsigned high = byte >> 4, low = byte & 0x0F;
        if (high > 9)
            return std::nullopt;
        value = value * 10 + high;
        // Only the last byte has a sign in its low half; in every earlier byte both halves must be
        // decimal digits. The bytes 01 23 4D read as 0, 1, 2, 3, 4 and then minus, giving -1234.
        if (i + 1 < in.size()) {
            if (low > 9)
                return std::nullopt;
            value = value * 10 + low;
        } else if (low == 0x0D) {
            return -value;
        } else if (low != 0x0C && low != 0x0F) {
            return std::nullopt;
        }
    }
    return value;
}

void put_packed(Bytes record, const Field& f, std::int64_t value) {
    Bytes out = slice(record, f);
    std::size_t n = f.digit_count();
    check_digit_count(n);
    std::uint64_t digits = low_digits(value, n);
    // A value whose kept digits are all zero gets the plus sign, as in signed_digits_text.
    unsigned nibble = value < 0 && digits != 0 ? 0x0D : 0x0C;
    // Works from the last byte to the first. The low half starts as the sign and afterwards is the
    // digit carried over from the round before: -1234 in 3 bytes of 5 digits gives 4D, then 23,
    // then 01.
    for (std::size_t i = out.size(); i-- > 0;) {
        unsigned low = nibble;
        unsigned high = static_cast<unsigned>(digits % 10);
        digits /= 10;
        out[i] = static_cast<char>((high << 4) | low);
        nibble = static_cast<unsigned>(digits % 10);
        digits /= 10;
    }
}

std::uint64_t get_binary(ConstBytes record, const Field& f) {
    ConstBytes in = slice(record, f);
    if (in.empty() || in.size() > 8)
        throw std::out_of_range("binary field width");
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Bytes are taken from the most significant one down, which in a little-endian field is
        // the last: the bytes 12 34 give 0x1234 as binary_be and 0x3412 as binary_le.
        std::size_t at = f.kind == FieldKind::binary_le ? in.size() - 1 - i : i;
        value = (value << 8) | static_cast<unsigned char>(in[at]);
    }
    return value;
}

void put_binary(Bytes record, const Field& f, std::uint64_t value) {
    Bytes out = slice(record, f);
    if (out.empty() || out.size() > 8)
        throw std::out_of_range("binary field width");
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t at = f.kind == FieldKind::binary_le ? i : out.size() - 1 - i;
        // The least significant byte goes first, to the front in little-endian and to the back in
        // big-endian order. High-order bytes beyond the width are dropped without an error.
        out[at] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

std::optional<std::int64_t> get_number(ConstBytes record, const Field& f) {
    switch (f.kind) {
    case FieldKind::digits:
        return get_digits(record, f);
    case FieldKind::signed_digits:
        return get_signed_digits(record, f);
    case FieldKind::packed:
        return get_packed(record, f);
    case FieldKind::binary_be:
    case FieldKind::binary_le:
        // Shorter binary fields are not sign-extended: FF FF in 2 bytes gives 65535.
        return static_cast<std::int64_t>(get_binary(record, f));
    case FieldKind::text:
        break;
    }
    throw std::invalid_argument("field " + std::string(f.name) + " is not numeric");
}

void put_number(Bytes record, const Field& f, std::int64_t value) {
    switch (f.kind) {
    case FieldKind::digits:
        return put_digits(record, f, value);
    case FieldKind::signed_digits:
        return put_signed_digits(record, f, value);
    case FieldKind::packed:
        return put_packed(record, f, value);
    case FieldKind::binary_be:
    case FieldKind::binary_le:
        return put_binary(record, f, static_cast<std::uint64_t>(value));
    case FieldKind::text:
        break;
    }
    throw std::invalid_argument("field " + std::string(f.name) + " is not numeric");
}

} // namespace vuro::records
