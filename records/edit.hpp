// Numeric edit pictures, as the check faces and stubs print amounts and numbers.
//
// Picture characters:
//   9   a digit, always printed
//   Z   a digit, a leading zero printed as a blank
//   *   a digit, a leading zero printed as "*" (check protection)
//   ,   a comma; among suppressed leading zeros it prints as the fill ("*" or a blank)
//   B   a blank; among suppressed leading zeros it prints as the fill
//   .   the decimal point
//   -   trailing sign: "-" for a negative value, a blank otherwise
// The value is a scaled integer with `decimals` implied places. Digits beyond the picture's
// fraction positions are dropped; high-order digits beyond its integer positions are lost, as
// a move into the edited item loses them. A picture without "9" prints an all-zero value as
// blanks (or asterisks, but for the point, with "*").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vuro::records {

std::string edit_number(std::string_view picture, std::int64_t scaled_value, unsigned decimals);

} // namespace vuro::records
