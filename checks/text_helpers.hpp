// Date and text helpers of the check pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuro::checks {

// A six-character date YYMMDD as "MM/DD/YY"; the characters are not checked.
std::string date_mdy(std::string_view yymmdd);
// As date_mdy, with a blank in place of a leading "0" of the month (" 3/05/24").
std::string stub_date(std::string_view yymmdd);

// A six-character number without its leading zeros, left-justified in six characters
// ("000123" gives "123   ", "000000" six blanks); returned unchanged unless all digits.
std::string drop_leading_zeros(std::string_view number);

// The first `length` characters of `input` (blanks beyond its end) with leading blanks
// dropped and every run of blanks reduced to one; a single trailing blank may remain.
std::string squeeze_spaces(std::string_view input, std::size_t length);

} // namespace vuro::checks
