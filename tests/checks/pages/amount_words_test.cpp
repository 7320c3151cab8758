/*
 * Checks the wording of check amounts in two ways: against fixed examples, and by reading the
 * words back into cents. read_back is a small parser independent of the formatter, and
 * expect_well_formed joins it with the layout rules for the three 75-column lines. The last test
 * drives that helper over a dense low range, single-digit patterns and pseudo-random amounts up to
 * 999999999999 cents.
 */
#include "checks/pages/amount_words.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

namespace vuro::checks {
namespace {

// A line: its text followed by asterisks to 75 columns.
std::string filled(const std::string& text) {
    // The text may not exceed 75 characters: the unsigned subtraction would wrap and the string
    // constructor would throw.
    return text + std::string(75 - text.size(), '*');
}
// An unused line is all blanks, unlike filled(""), which would be all asterisks.
const std::string k_blank(75, ' ');

struct WordsCase {
    const char* id;
    std::int64_t cents;
    std::string lines[3];
};

TEST(AmountInWords, ExamplesReadAsGiven) {
    // In w9 the twelve nines need all three lines. In w10 "TWENTY-FIVE" falls on a line end and is
    // split into "TWENTY" and "FIVE" with no hyphen. w7 shows that an empty thousands group is not
    // named.
    const WordsCase cases[] = {
        {"w1",
         123456,
         {filled("ONE THOUSAND TWO HUNDRED THIRTY-FOUR AND 56/100 DOLLARS"), k_blank, k_blank}},
        {"w2", 5, {filled("ZERO AND 05/100 DOLLARS"), k_blank, k_blank}},
        {"w3", 100, {filled("ONE AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w4", 100000, {filled("ONE THOUSAND AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w5", 2075, {filled("TWENTY AND 75/100 DOLLARS"), k_blank, k_blank}},
        {"w6", 11500, {filled("ONE HUNDRED FIFTEEN AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w7", 200000500, {filled("TWO MILLION FIVE AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w8",
         10500000000,
         {filled("ONE HUNDRED FIVE MILLION AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w9",
         999999999999,
         {filled("NINE BILLION NINE HUNDRED NINETY-NINE MILLION NINE HUNDRED"),
          filled("NINETY-NINE THOUSAND NINE HUNDRED NINETY-NINE AND 99/100"), filled("DOLLARS")}},
        {"w10",
         350492589913,
         {filled("THREE BILLION FIVE HUNDRED FOUR MILLION NINE HUNDRED TWENTY"),
          filled("FIVE THOUSAND EIGHT HUNDRED NINETY-NINE AND 13/100 DOLLARS"), k_blank}},
        // A zero hundreds digit with a zero millions pair still names the millions.
        {"w11", 50000000000, {filled("FIVE HUNDRED MILLION AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w12", 500000000, {filled("FIVE MILLION AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w13", 1900, {filled("NINETEEN AND 00/100 DOLLARS"), k_blank, k_blank}},
        {"w14", 0, {filled("ZERO AND 00/100 DOLLARS"), k_blank, k_blank}},
    };
    for (const WordsCase& c : cases) {
        const AmountWords words = amount_in_words(Money::from_cents(c.cents));
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_EQ(words[n], c.lines[n]) << c.id << " line " << n + 1;
    }
}

TEST(AmountInWords, SignIsDropped) {
    EXPECT_EQ(amount_in_words(Money::from_cents(-123456)),
              amount_in_words(Money::from_cents(123456)));
}

// Reads words back into cents; -1 when they do not form an amount.
std::int64_t read_back(const AmountWords& words) {
    // Adds up number words in group until a group name moves them to total. For 123456: ONE gives
    // group 1, THOUSAND makes total 1000, TWO HUNDRED THIRTY-FOUR makes group 234, and (1000 +
    // 234) * 100 + 56 gives the cents back.
    static const std::map<std::string, std::int64_t> k_values = {
        {"ZERO", 0},     {"ONE", 1},      {"TWO", 2},        {"THREE", 3},     {"FOUR", 4},
        {"FIVE", 5},     {"SIX", 6},      {"SEVEN", 7},      {"EIGHT", 8},     {"NINE", 9},
        {"TEN", 10},     {"ELEVEN", 11},  {"TWELVE", 12},    {"THIRTEEN", 13}, {"FOURTEEN", 14},
        {"FIFTEEN", 15}, {"SIXTEEN", 16}, {"SEVENTEEN", 17}, {"EIGHTEEN", 18}, {"NINETEEN", 19},
        {"TWENTY", 20},  {"THIRTY", 30},  {"FORTY", 40},     {"FIFTY", 50},    {"SIXTY", 60},
        {"SEVENTY", 70}, {"EIGHTY", 80},  {"NINETY", 90},
    };
    static const std::map<std::string, std::int64_t> k_groups = {
        {"THOUSAND", 1000}, {"MILLION", 1000000}, {"BILLION", 1000000000}};
    std::string text;
    for (const std::string& line : words) {
        std::string l = line;
        // The asterisks at the end of a line stand in for the blank after its last word.
        for (char& c : l)
            if (c == '*')
                c = ' ';
        // The added blank keeps the last word of a line apart from the first word of the next,
        // even when the text fills the line.
        text += l + ' ';
    }
    std::istringstream in(text);
    std::string word;
    std::int64_t total = 0, group = 0;
    while (in >> word && word != "AND") {
        std::size_t hyphen = word.find('-');
        if (hyphen != std::string::npos) {
            auto tens = k_values.find(word.substr(0, hyphen));
            auto unit = k_values.find(word.substr(hyphen + 1));
            // The part after the hyphen must be a single digit, so "TWENTY-TEN" is refused.
            if (tens == k_values.end() || unit == k_values.end() || unit->second > 9)
                return -1;
            group += tens->second + unit->second;
        } else if (word == "HUNDRED") {
            // Multiplies just what was gathered since the last group name; tens and units are
            // added after it.
            group *= 100;
        } else if (auto g = k_groups.find(word); g != k_groups.end()) {
            total += group * g->second;
            group = 0;
        } else if (auto v = k_values.find(word); v != k_values.end()) {
            // Plain addition also joins a number split over two lines: TWENTY then FIVE gives 25.
            group += v->second;
        } else {
            return -1;
        }
    }
    std::string cents, dollars, rest;
    // Text that ends without "AND" fails here because nothing is left to read; a word after
    // "DOLLARS" is refused too.
    if (!(in >> cents >> dollars) || dollars != "DOLLARS" || (in >> rest))
        return -1;
    // The cents need two characters before "/100", so "05/100" passes and "5/100" does not.
    if (cents.size() != 6 || cents.substr(2) != "/100")
        return -1;
    return (total + group) * 100 + std::stoll(cents.substr(0, 2));
}

// Column (from 1) of the last character that is not "*" or blank; 0 for none.
std::size_t last_text_column(const std::string& line) {
    std::size_t at = line.find_last_not_of("* ");
    return at == std::string::npos ? 0 : at + 1;
}

// Takes amounts of zero or more, as the words carry no sign. A failed ASSERT leaves this helper
// but not the calling test, so the loops go on to the next amount.
void expect_well_formed(std::int64_t cents) {
    const AmountWords words = amount_in_words(Money::from_cents(cents));
    ASSERT_EQ(read_back(words), cents) << words[0] << '\n' << words[1] << '\n' << words[2];
    // Becomes the number of the last line that is not blank; a blank line before it then fails the
    // check for text below.
    std::size_t used = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        ASSERT_EQ(words[n].size(), 75u) << cents;
        if (words[n] != k_blank)
            used = n + 1;
    }
    for (std::size_t n = 0; n < used; ++n) {
        // Text lines are protected to the end: after the text only asterisks.
        const std::string& line = words[n];
        std::size_t end = last_text_column(line);
        ASSERT_GT(end, 0u) << cents << " line " << n + 1;
        ASSERT_EQ(line.substr(end).find_first_not_of('*'), std::string::npos) << cents;
        // Text may reach column 64 on the first two lines and column 18 on the third.
        ASSERT_LE(end, n < 2 ? 64u : 18u) << cents << " line " << n + 1;
    }
    for (std::size_t n = used; n < 3; ++n)
        ASSERT_EQ(words[n], k_blank) << cents;
}

TEST(AmountInWords, WideRangeFitsAndReadsBack) {
    for (std::int64_t cents = 0; cents <= 200000; ++cents)
        expect_well_formed(cents);
    // Every digit in every position, alone and over a field of nines.
    for (std::int64_t scale = 1; scale <= 100000000000; scale *= 10)
        for (std::int64_t d = 1; d <= 9; ++d) {
            // With d = 4 and scale = 1000 the pair is 4000 and 999999995999.
            expect_well_formed(d * scale);
            expect_well_formed(999999999999 - d * scale);
        }
    // Pseudo-random amounts of every length.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 300000; ++i) {
        // The unsigned product wraps modulo 2^64, which is defined behaviour and part of the
        // generator.
        state = state * 6364136223846793005u + 1442695040888963407u;
        std::int64_t limit = 1;
        // The top four bits give 0 to 15, which the remainder turns into 1 to 12 digits; the
        // amount itself comes from other bits, above the weak lowest eight.
        for (auto digits = static_cast<unsigned>((state >> 60) % 12 + 1); digits > 0; --digits)
            limit *= 10;
        expect_well_formed(
            static_cast<std::int64_t>((state >> 8) % static_cast<std::uint64_t>(limit)));
    }
}

} // namespace
} // namespace vuro::checks
