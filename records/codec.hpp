// Reading and writing field values in record bytes. Records are char spans (one char a byte).
// Every accessor checks the field lies inside the record and throws std::out_of_range if not.
// Numeric values are scaled integers: 123.45 in a field of 2 decimals is 12345.
#pragma once

#include "records/field.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vuro::records {

using Bytes = std::span<char>;
using ConstBytes = std::string_view;

// The slice a field covers.
ConstBytes slice(ConstBytes record, std::size_t offset, std::size_t width);
Bytes slice(Bytes record, std::size_t offset, std::size_t width);
inline ConstBytes slice(ConstBytes record, const Field& f) {
    return slice(record, f.offset, f.width);
}
inline Bytes slice(Bytes record, const Field& f) {
    return slice(record, f.offset, f.width);
}

// Text: put pads with spaces or cuts to the width; get returns the bytes as stored.
void put_text(Bytes record, const Field& f, std::string_view value);
std::string_view get_text(ConstBytes record, const Field& f);
// The text without trailing spaces.
std::string_view trimmed(std::string_view text);
bool is_blank(std::string_view text);
bool is_digits(std::string_view text);

// Largest magnitude a field of n decimal digits holds (10^n - 1); n at most 18.
std::int64_t max_for_digits(std::size_t n);
// 10^n, for scaling values by their decimals; n at most 19.
std::uint64_t power_of_ten(unsigned n);

// Unsigned display digits. get gives nullopt unless every byte is a digit.
std::optional<std::int64_t> get_digits(ConstBytes record, const Field& f);
// Writes the value zero-padded; keeps only the low-order digits that fit (as a MOVE does);
// a negative value is written as its magnitude.
void put_digits(Bytes record, const Field& f, std::int64_t value);

// Signed display: digits, the last carrying the sign. Positive last digit "0".."9",
// negative "p".."y" (digit + 0x40).
std::optional<std::int64_t> get_signed_digits(ConstBytes record, const Field& f);
void put_signed_digits(Bytes record, const Field& f, std::int64_t value);

// Packed decimal: two digits a byte, the last half-byte the sign (C or F plus, D minus).
std::optional<std::int64_t> get_packed(ConstBytes record, const Field& f);
void put_packed(Bytes record, const Field& f, std::int64_t value);

// Unsigned binaries of 1 to 8 bytes in the field's byte order.
std::uint64_t get_binary(ConstBytes record, const Field& f);
void put_binary(Bytes record, const Field& f, std::uint64_t value);

// The numeric value of a field of any numeric kind (digits, signed_digits, packed, binary).
std::optional<std::int64_t> get_number(ConstBytes record, const Field& f);
void put_number(Bytes record, const Field& f, std::int64_t value);

// Codecs on bare byte runs, for working items that live outside a declared record.
std::string digits_text(std::int64_t value, std::size_t width);
std::optional<std::int64_t> parse_digits(std::string_view text);
std::string signed_digits_text(std::int64_t value, std::size_t width);
std::optional<std::int64_t> parse_signed_digits(std::string_view text);

} // namespace vuro::records
