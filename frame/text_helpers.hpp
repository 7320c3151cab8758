// Date and text helpers of the print lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuro::frame {

inline constexpr std::size_t k_squeeze_width = 132;

// YYMMDD as MMDDYY; the characters are not checked.
std::string convert_date_ymd_to_mdy(std::string_view date_ymd);

// A six-character number without its leading zeros, left-justified in six characters
// ("001234" gives "1234  ", "000000" six blanks); unchanged unless all six are digits.
std::string drop_leading_zeros(std::string_view number);

// A 30-character name in an 80-character print text.
std::string move_name_30(std::string_view name);

// The first `length` characters of `input` (at most 132; blanks beyond its end) without
// leading blanks and with every run of blanks made one, in 132 characters. A single
// trailing blank remains when the input ends in blanks within the length.
std::string squeeze_spaces(std::string_view input, std::size_t length);

} // namespace vuro::frame
