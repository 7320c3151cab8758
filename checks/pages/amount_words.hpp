// The amount of a check in words, for the three words lines of a check face.
#pragma once

#include "records/money.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace vuro::checks {

using records::Money;

inline constexpr std::size_t k_words_line_width = 75;
using AmountWords = std::array<std::string, 3>;

// The amount without its sign (only its twelve low-order digits, up to 9,999,999,999.99) in
// capitals, e.g. "ONE THOUSAND TWO HUNDRED THIRTY-FOUR AND 56/100 DOLLARS": each word followed
// by one blank, a word that would start after column 56 moved to the next line, the rest of
// the last line used filled with "*", unused lines blank. Every line is 75 characters.
AmountWords amount_in_words(Money amount);

} // namespace vuro::checks
