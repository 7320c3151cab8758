/*
 * Pins how a check number steps forward and back and how it is set into the three MICR segments.
 * Numbers form a ring from 000001 to 999999 that leaves out 000000. The filling tests go on to the
 * joined 64-character line, and the last test shows when a form gets that line or blanks.
 */
#include "checks/pages/check_number.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

TEST(CheckNumber, NextNumber) {
    // A last number with a letter or blanks in it does not fail; counting starts again at 000001.
    const std::pair<const char*, const char*> cases[] = {
        {"000123", "000124"}, {"999999", "000001"}, {"000000", "000001"},
        {"009999", "010000"}, {"12A456", "000001"}, {"      ", "000001"},
    };
    for (auto [last, next] : cases)
        EXPECT_EQ(next_check_number(last), next) << last;
}

TEST(CheckNumber, PreviousNumber) {
    // Going back from 000001 skips 000000 and lands on 999999, the mirror of the forward step.
    const std::pair<const char*, const char*> cases[] = {
        {"000124", "000123"},
        {"000001", "999999"},
        {"010000", "009999"},
    };
    for (auto [next, previous] : cases)
        EXPECT_EQ(previous_check_number(next), previous) << next;
}

TEST(CheckNumber, MicrSegmentsTakeTheNumber) {
    // The first "X" and the five positions after it take the digits; later "X" stay.
    FilledMicr m = fill_micr_check_number({"X123456789XXXXXX", "", ""}, "004711");
    // The six digits replace "X12345", so 6789 stays, and the 16 characters are padded to the
    // segment's 22.
    EXPECT_EQ(m.segment_1, "0047116789XXXXXX      ");
    // A segment without "X" keeps its characters, symbols become the font's letters.
    m = fill_micr_check_number({"", "[0710-01]", "/X12"}, "000124");
    // Here "[" turns into B, "-" into D and "]" into A; the "/" of segment 3 turns into C.
    EXPECT_EQ(m.routing, "B0710D01A");
    EXPECT_EQ(m.segment_3, "C000124" + std::string(24, ' '));
    // Each segment counts afresh.
    m = fill_micr_check_number({"XXXXXX", "XXXXXX123", "  XXXXXX"}, "654321");
    EXPECT_EQ(m.segment_1.substr(0, 6), "654321");
    EXPECT_EQ(m.routing, "654321123");
    EXPECT_EQ(m.segment_3.substr(0, 8), "  654321");
    // The widths add up as 22 + 1 + 9 + 1 + 31 = 64, with an A on either side of the routing.
    EXPECT_EQ(m.line().size(), 64u);
    EXPECT_EQ(m.line().substr(22, 11), "A654321123A");
}

TEST(CheckNumber, DigitsBeyondTheSegmentAreLost) {
    // First "X" of segment 3 at position 30: positions 30 to 32 get 0, 0, 4 and the result
    // keeps 31 characters.
    const FilledMicr m = fill_micr_check_number({"", "", std::string(29, ' ') + "X"}, "004711");
    EXPECT_EQ(m.segment_3, std::string(29, ' ') + "00");
}

TEST(CheckNumber, MicrFieldOnBlankStockNeedsBothSegments) {
    const FormSpec& mcr = form_for_layout('6');
    const FormSpec& blank_stock = form_for_layout('9');
    const MicrSegments no_routing{"X", "", "123]"};
    const MicrSegments no_third{"X", "071000013", ""};
    const MicrSegments full{"X", "071000013", "123]"};
    // The blank field is as wide as a filled line.
    EXPECT_EQ(micr_field(blank_stock, no_routing, "000001"), std::string(64, ' '));
    EXPECT_EQ(micr_field(blank_stock, no_third, "000001"), std::string(64, ' '));
    EXPECT_EQ(micr_field(blank_stock, full, "000001"),
              fill_micr_check_number(full, "000001").line());
    EXPECT_EQ(micr_field(mcr, no_routing, "000001"),
              fill_micr_check_number(no_routing, "000001").line());
    // Form 6 prints without a routing segment: nine blanks stand between the two A's.
    EXPECT_EQ(micr_field(mcr, no_routing, "000001").substr(22, 11), "A         A");
}

} // namespace
} // namespace vuro::checks
