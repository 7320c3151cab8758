/*
 * Checks the length of single UTF-8 sequences and the test of whole texts against valid, cut and
 * malformed bytes.
 */
#include "records/utf8.hpp"

#include <gtest/gtest.h>

#include <string_view>

using namespace vuro::records;

namespace {

struct SequenceCase {
    const char* id;
    std::string_view bytes;
    // 0 when no whole sequence starts there.
    std::size_t length; // of the sequence at 0
};

// The literal of u8 is split because A would otherwise be read as a further hex digit of the
// escape.
const SequenceCase k_sequences[] = {
    {"u1 ASCII", "A", 1},
    {"u2 two bytes", "\xC3\xA9", 2},
    {"u3 three bytes", "\xE2\x82\xAC", 3},
    {"u4 four bytes", "\xF0\x9F\x98\x80", 4},
    {"u5 continuation byte first", "\xA9", 0},
    {"u6 no such lead byte", "\xF8\x80\x80\x80\x80", 0},
    {"u7 cut by the end", "\xE2\x82", 0},
    {"u8 ASCII where a continuation belongs",
     "\xC3"
     "A",
     0},
    {"u9 a lead where a continuation belongs", "\xE2\xC3\xA9", 0},
};

TEST(Utf8, SequenceLengthOfTheLeadAndItsContinuations) {
    for (const SequenceCase& c : k_sequences) {
        EXPECT_EQ(utf8_sequence_length(c.bytes, 0), c.length) << c.id;
        // Each row holds one sequence at most, so the text is valid exactly when that sequence
        // fills it: 3 of 3 bytes for u3, 0 of 2 for u7.
        EXPECT_EQ(is_utf8(c.bytes), c.length == c.bytes.size()) << c.id;
    }
}

TEST(Utf8, EverySequenceOfATextCounts) {
    EXPECT_TRUE(is_utf8(""));
    EXPECT_TRUE(is_utf8("Caf\xC3\xA9 \xE2\x82\xAC 1"));
    EXPECT_FALSE(is_utf8("Caf\xE9 \x80"));         // Windows-1252
    EXPECT_FALSE(is_utf8("Caf\xC3\xA9 \xE2\x82")); // cut at the end
    // The position counts bytes, here past the a.
    EXPECT_EQ(utf8_sequence_length("a\xC3\xA9", 1), 2u);
}

} // namespace
