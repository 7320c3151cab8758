/*
 * Checks how text and numbers are written into fixed places of a record and read back. Most tests
 * put a value, compare the exact bytes and then get the value again, so that a mistake made alike
 * in both directions still shows. Values too wide for a field lose their high-order digits, and
 * bytes that are no number read as empty rather than as zero.
 */
#include "records/codec.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vuro::records;

namespace {

constexpr Field k_digits6{"D", 0, 6, FieldKind::digits};
constexpr Field k_signed3{"S", 0, 3, FieldKind::signed_digits};
// The last argument is the number of decimals. It does not scale what the codecs take or give:
// 12345 is stored as those five digits.
constexpr Field k_signed11{"S", 0, 11, FieldKind::signed_digits, 2};
constexpr Field k_packed6{"P", 0, 6, FieldKind::packed, 2};
constexpr Field k_be2{"B", 0, 2, FieldKind::binary_be};
constexpr Field k_le2{"L", 0, 2, FieldKind::binary_le};

// Takes numbers rather than a literal, so that zero bytes count as content.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

} // namespace

TEST(Text, PadsCutsAndTrims) {
    std::string rec(8, 'x');
    constexpr Field f{"T", 2, 4};
    put_text(rec, f, "ab");
    // The field covers bytes 2 to 5; the x on either side shows that nothing outside it is
    // touched.
    EXPECT_EQ(rec, "xxab  xx");
    put_text(rec, f, "abcdefg");
    EXPECT_EQ(rec, "xxabcdxx");
    EXPECT_EQ(trimmed("ab  "), "ab");
    EXPECT_EQ(trimmed("    "), "");
    EXPECT_TRUE(is_blank("   "));
    EXPECT_FALSE(is_digits(""));
    EXPECT_FALSE(is_digits("12 "));
}

// The field needs bytes 2 to 5 but the record ends after byte 3, so writing and reading must both
// refuse.
TEST(Text, FieldOutsideRecordThrows) {
    std::string rec(4, ' ');
    constexpr Field f{"T", 2, 4};
    EXPECT_THROW(put_text(rec, f, "a"), std::out_of_range);
    EXPECT_THROW((void)get_text(rec, f), std::out_of_range);
}

TEST(Digits, RoundTripAndLowOrderTruncation) {
    std::string rec(6, ' ');
    EXPECT_EQ(get_digits(rec, k_digits6), std::nullopt);
    put_digits(rec, k_digits6, 120);
    EXPECT_EQ(rec, "000120");
    EXPECT_EQ(get_digits(rec, k_digits6), 120);
    put_digits(rec, k_digits6, 1234567); // a move keeps the low-order digits
    EXPECT_EQ(rec, "234567");
}

struct SignedCase {
    const char* id;
    std::int64_t value;
    const char* text;
};

// The last character carries the sign as well as its digit: p to y stand for 0 to 9 of a negative
// number, plain digits for a positive one. So -50 in three places is 050 with its last 0 turned
// into p, and z is no digit at all.
TEST(SignedDigits, TrailingOverpunch) {
    const SignedCase cases[] = {
        {"s1", -50, "05p"},  {"s2", 50, "050"}, {"s3", -1, "00q"},
        {"s4", -999, "99y"}, {"s5", 0, "000"},  {"s6", 200, "200"},
    };
    for (const auto& c : cases) {
        std::string rec(3, ' ');
        put_signed_digits(rec, k_signed3, c.value);
        EXPECT_EQ(rec, c.text) << c.id;
        EXPECT_EQ(get_signed_digits(rec, k_signed3), c.value) << c.id;
    }
    EXPECT_EQ(parse_signed_digits("0 1"), std::nullopt);
    EXPECT_EQ(parse_signed_digits("01z"), std::nullopt);
    EXPECT_EQ(signed_digits_text(-123456, 11), "0000012345v");
    std::string wide(11, ' ');
    put_signed_digits(wide, k_signed11, -99999999999);
    EXPECT_EQ(get_signed_digits(wide, k_signed11), -99999999999);
}

// Each byte holds two digits, except that the last half byte is the sign, C for plus and D for
// minus. Six bytes thus hold eleven digits, and 12345 ends in 12 34 5C.
TEST(Packed, LayoutOfNibbles) {
    std::string rec(6, ' ');
    put_packed(rec, k_packed6, 0);
    EXPECT_EQ(rec, bytes({0, 0, 0, 0, 0, 0x0C}));
    put_packed(rec, k_packed6, 12345);
    EXPECT_EQ(rec, bytes({0, 0, 0, 0x12, 0x34, 0x5C}));
    put_packed(rec, k_packed6, -12500);
    EXPECT_EQ(rec, bytes({0, 0, 0, 0x12, 0x50, 0x0D}));
    EXPECT_EQ(get_packed(rec, k_packed6), -12500);
    put_packed(rec, k_packed6, 99999999999);
    EXPECT_EQ(rec, bytes({0x99, 0x99, 0x99, 0x99, 0x99, 0x9C}));
    EXPECT_EQ(get_packed(rec, k_packed6), 99999999999);
    put_packed(rec, k_packed6, -123456789012); // twelve digits: the high-order one is lost
    EXPECT_EQ(get_packed(rec, k_packed6), -23456789012);
}

TEST(Packed, UnsignedNibbleReadsPositiveAndBadBytesFail) {
    // The sign F stands for an unsigned number; the digits before it are 1, 0, 0.
    EXPECT_EQ(get_packed(bytes({0, 0, 0, 0, 0x10, 0x0F}), k_packed6), 100);
    // The three failures differ: spaces end in 0, which is no sign; A is no digit; 5 is no sign.
    EXPECT_EQ(get_packed(std::string(6, ' '), k_packed6), std::nullopt);
    EXPECT_EQ(get_packed(bytes({0, 0, 0, 0, 0xA0, 0x0C}), k_packed6), std::nullopt);
    EXPECT_EQ(get_packed(bytes({0, 0, 0, 0, 0, 0x05}), k_packed6), std::nullopt);
}

TEST(Binary, ByteOrders) {
    std::string rec(2, ' ');
    put_binary(rec, k_be2, 0x0102);
    EXPECT_EQ(rec, bytes({1, 2}));
    EXPECT_EQ(get_binary(rec, k_be2), 0x0102u);
    put_binary(rec, k_le2, 0x0102);
    EXPECT_EQ(rec, bytes({2, 1}));
    EXPECT_EQ(get_binary(rec, k_le2), 0x0102u);
    // -18 is 65536 - 18 = 0xFFEE in two bytes, and the low byte goes first.
    put_number(rec, k_le2, -18); // signed words are stored in two's complement
    EXPECT_EQ(rec, bytes({0xEE, 0xFF}));
}

TEST(Number, DispatchesOnKindAndRefusesText) {
    std::string rec(6, ' ');
    put_number(rec, k_packed6, -5);
    EXPECT_EQ(get_number(rec, k_packed6), -5);
    put_number(rec, k_digits6, 42);
    EXPECT_EQ(get_number(rec, k_digits6), 42);
    // A field declared without a kind is text, which put_number has to refuse.
    constexpr Field text{"T", 0, 6};
    EXPECT_THROW(put_number(rec, text, 1), std::invalid_argument);
}
