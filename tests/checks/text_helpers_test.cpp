/*
 * Pins down, by input and exact output, how the text helpers edit dates, blank leading zeros and
 * squeeze runs of spaces.
 */
#include "checks/text_helpers.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

TEST(TextHelpers, Dates) {
    EXPECT_EQ(date_mdy("250131"), "01/31/25");
    EXPECT_EQ(stub_date("250131"), " 1/31/25");
    // Only the month loses its leading zero; the day keeps its own.
    EXPECT_EQ(stub_date("240305"), " 3/05/24");
    EXPECT_EQ(stub_date("241001"), "10/01/24");
    EXPECT_EQ(stub_date("      "), "  /  /  ");
}

TEST(TextHelpers, DropLeadingZeros) {
    // Digits move left and blanks fill the end; a value holding a space or letter stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"000010", "10    "}, {"001234", "1234  "}, {"000000", "      "},
        {"123456", "123456"}, {"00 123", "00 123"}, {"0A0123", "0A0123"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(drop_leading_zeros(in), out) << in;
}

TEST(TextHelpers, SqueezeSpaces) {
    EXPECT_EQ(squeeze_spaces("  ABC   DEF  ", 13), "ABC DEF ");
    // The second argument limits the characters read: the first 5 are two spaces and ABC.
    EXPECT_EQ(squeeze_spaces("  ABC   DEF  ", 5), "ABC");
    EXPECT_EQ(squeeze_spaces("  ABC   DEF  ", 0), "");
    EXPECT_EQ(squeeze_spaces("AB", 10), "AB ");
}

} // namespace
} // namespace vuro::checks
