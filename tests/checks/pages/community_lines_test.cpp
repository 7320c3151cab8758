/*
 * Pins the community line of the stub, the community line of the check's face and the city line.
 * The first two come out 30 characters wide and the third 35, padded or cut as needed. The cases
 * tell apart the order of trimming, joining and cutting.
 */
#include "checks/pages/community_lines.hpp"
#include "frame/fixed_text.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

TEST(CommunityLines, StubLine) {
    const std::string name = "LAKESIDE VILLAGE ASSOCIATION  ";
    // The code's trailing blank goes before the hyphen is added, so "12-" leaves 27 places for the
    // name and "123-" leaves 26.
    EXPECT_EQ(stub_community_line("12 ", name, true), "12-LAKESIDE VILLAGE ASSOCIATIO");
    EXPECT_EQ(stub_community_line("123", name, true), "123-LAKESIDE VILLAGE ASSOCIATI");
    EXPECT_EQ(stub_community_line("12 ", name, false), name);
    // Leading blanks are dropped; a blank line stays blank.
    EXPECT_EQ(stub_community_line("12 ", "   OAK PARK", false), "OAK PARK" + std::string(22, ' '));
    EXPECT_EQ(stub_community_line("12 ", "", false), std::string(30, ' '));
}

TEST(CommunityLines, FaceLineCutsAfterJustifying) {
    // A code whose first character is blank moves left before the line is cut to 30.
    EXPECT_EQ(face_community_line(" 12", "THE GREATER NORTHSHORE ESTATES", true, true),
              "12-THE GREATER NORTHSHORE ESTA");
    // Without the name the hyphen goes too.
    EXPECT_EQ(face_community_line("123", "NAME", false, true), "123" + std::string(27, ' '));
    EXPECT_EQ(face_community_line("123", "NAME", false, false), std::string(30, ' '));
}

TEST(CommunityLines, CityLine) {
    EXPECT_EQ(city_line("SPRINGFIELD         ", "IL", "62704", "1234"),
              frame::fixed_text("SPRINGFIELD IL 62704-1234", 35));
    // An extension of zeros or blanks is dropped together with its hyphen.
    EXPECT_EQ(city_line("AVA                 ", "MO", "65608", "0000"),
              frame::fixed_text("AVA MO 65608", 35));
    EXPECT_EQ(city_line("AVA                 ", "MO", "65608", "    "),
              frame::fixed_text("AVA MO 65608", 35));
}

} // namespace
} // namespace vuro::checks
