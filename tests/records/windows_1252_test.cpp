/*
 * Checks the conversion between Windows-1252 and UTF-8 both ways, byte by byte and on sample
 * texts, and what becomes of characters that have no counterpart.
 */
#include "records/windows_1252.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vuro::records;

namespace {

TEST(Windows1252, EveryDefinedByteComesBackFromItsUtf8) {
    // Starts at 1 because a zero byte turns into a space and so cannot come back.
    for (int b = 1; b < 256; ++b) {
        // Windows-1252 defines no character for these five; 0x81 turns into a question mark below.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(windows_1252_from_utf8(utf8_from_1252(byte)), byte) << b;
    }
}

TEST(Windows1252, NamesOutsideAsciiBothWays) {
    struct Case {
        const char* id;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"w1 accents", "R\xE9sidence Ch\xE2teau", "R\u00E9sidence Ch\u00E2teau"},
        {"w2 euro and quotes", "\x80 \x93x\x94", "\u20AC \u201Cx\u201D"},
        {"w3 ASCII", "Lakeside 12", "Lakeside 12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_from_1252(c.bytes), c.utf8) << c.id;
        EXPECT_EQ(windows_1252_from_utf8(c.utf8), c.bytes) << c.id;
    }
    // The length 3 keeps the zero byte, which would otherwise end the text after the a.
    EXPECT_EQ(utf8_from_1252(std::string("a\0\x81", 3)), "a ?");
    EXPECT_EQ(windows_1252_from_utf8("\u0101"), std::nullopt);           // a with macron
    EXPECT_EQ(windows_1252_from_utf8("\xF0\x9F\x98\x80"), std::nullopt); // outside the BMP
    EXPECT_EQ(windows_1252_from_utf8("\xE9"), std::nullopt);             // no UTF-8
}

} // namespace
