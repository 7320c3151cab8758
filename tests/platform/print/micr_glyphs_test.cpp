// The E-13B glyph table: every MICR character has ink inside its grid, no two alike, and
// nothing else prints.
#include "platform/print/micr_glyphs.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vuro::print {
namespace {

// The glyph as its cells, to compare shapes and find overlaps.
std::vector<bool> cells(char c) {
    std::vector<bool> ink(k_micr_columns * k_micr_rows, false);
    for (const GlyphRect& r : micr_glyph(c))
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                EXPECT_TRUE(x >= 0 && x < k_micr_columns && y >= 0 && y < k_micr_rows)
                    << c << " at " << x << "," << y;
                EXPECT_FALSE(ink[static_cast<std::size_t>(y * k_micr_columns + x)])
                    << c << " overlaps at " << x << "," << y;
                ink[static_cast<std::size_t>(y * k_micr_columns + x)] = true;
            }
    return ink;
}

TEST(MicrGlyphs, DigitsAndSymbolsHaveDistinctShapes) {
    std::set<std::vector<bool>> shapes;
    for (char c : std::string("0123456789ABCD")) {
        SCOPED_TRACE(std::string(1, c));
        const std::vector<bool> ink = cells(c);
        EXPECT_GE(std::count(ink.begin(), ink.end(), true), 8);
        EXPECT_TRUE(shapes.insert(ink).second) << "same shape as another character";
    }
    for (char c : std::string(" X/-[]a\x00", 8))
        EXPECT_TRUE(micr_glyph(c).empty()) << int(c);
}

} // namespace
} // namespace vuro::print
