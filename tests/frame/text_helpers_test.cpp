/*
 * Checks helpers that turn text into fixed-width results by position: reordering a date, dropping
 * leading zeros, and cutting, padding or squeezing names and lines.
 */
#include "frame/text_helpers.hpp"

#include <gtest/gtest.h>

namespace vuro::frame {
namespace {

TEST(TextHelpers, DatesTurnIntoMonthDayYear) {
    EXPECT_EQ(convert_date_ymd_to_mdy("250131"), "013125");
    // The pairs move by position alone: "99", "XX" and "0 " become "XX", "0 " and "99".
    EXPECT_EQ(convert_date_ymd_to_mdy("99XX0 "), "XX0 99"); // not checked
}

TEST(TextHelpers, DropLeadingZeros) {
    // Zeros are dropped only when all six characters are digits; the rest moves left and blanks
    // fill the end. "00012" has five characters, so its sixth is a blank and its zeros stay.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"000010", "10    "}, {"001234", "1234  "}, {"000000", "      "},
                 {"123456", "123456"}, {"0012 4", "0012 4"}, {"00A123", "00A123"},
                 {"00012", "00012 "}};
    for (const Case& c : cases)
        EXPECT_EQ(drop_leading_zeros(c.in), c.out) << c.in;
}

TEST(TextHelpers, MoveName30) {
    // Of the 35 characters 30 are kept, and the result is padded to 80.
    std::string name(35, 'N');
    EXPECT_EQ(move_name_30(name), std::string(30, 'N') + std::string(50, ' '));
}

TEST(TextHelpers, SqueezeSpaces) {
    std::string blank(132, ' ');
    auto padded = [](std::string text) {
        text.resize(132, ' ');
        return text;
    };
    // The length limits the input before squeezing: five characters of case 1.2 are "  ABC", which
    // gives "ABC". In case 1.1 the leading blanks go and each later run shrinks to one blank. The
    // result is 132 characters wide whatever the length.
    struct Case {
        const char* id;
        std::string in;
        std::size_t length;
        std::string out;
    } cases[] = {
        {"1.1", "  ABC   DEF  ", 13, padded("ABC DEF ")},
        {"1.2", "  ABC   DEF  ", 5, padded("ABC")},
        {"1.3", "  ABC   DEF  ", 0, blank},
        {"1.4", std::string(140, 'x'), 200, std::string(132, 'x')}, // at most 132 are taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(squeeze_spaces(c.in, c.length), c.out) << c.id;
}

} // namespace
} // namespace vuro::frame
