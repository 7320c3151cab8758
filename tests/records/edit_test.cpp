/*
 * Checks the text that edit_number makes from an integer, its number of decimals and a picture.
 * The result is as long as the picture, with leading zeros and the commas among them replaced by
 * blanks or asterisks.
 */
#include "records/edit.hpp"

#include <gtest/gtest.h>

using vuro::records::edit_number;

namespace {

struct EditCase {
    const char* id;
    const char* picture;
    std::int64_t cents;
    const char* expected;
};

} // namespace

TEST(EditNumber, AmountPictures) {
    // In e1.1, 123456 is 1,234.56: six leading places go blank, and so does the last one, which
    // shows a minus only for negative values. In e1.5 the digit that does not fit is lost. A zero
    // blanks a picture made up of Z wholly, point included, while asterisks keep the point.
    const EditCase cases[] = {
        {"e1.1", "ZZZ,ZZZ,ZZZ.99-", 123456, "      1,234.56 "},
        {"e1.2", "ZZZ,ZZZ,ZZZ.99-", 0, "           .00 "},
        {"e1.3", "ZZZ,ZZZ,ZZZ.99-", -500, "          5.00-"},
        {"e1.4", "ZZZ,ZZZ,ZZZ.99-", 99999999999, "999,999,999.99 "},
        {"e1.5", "ZZZ,ZZZ,ZZZ.99-", 123456789012, "234,567,890.12 "},
        {"e2.1", "ZZ,ZZZ,ZZZ.99-", 123456, "     1,234.56 "},
        {"e2.2", "ZZ,ZZZ,ZZZ.99-", -9999999999, "99,999,999.99-"},
        {"e3.1", "ZZZZZZ,ZZZ.99-", 999999999, "  9999,999.99 "},
        {"e3.2", "ZZZZZZ,ZZZ.99-", 0, "          .00 "},
        {"p1", "*,***,***,***.99", 123456, "********1,234.56"},
        {"p2", "*,***,***,***.99", 0, "*************.00"},
        {"p3", "*,***,***,***.99", 999999999999, "9,999,999,999.99"},
        {"s1", "ZZZ,ZZZ,ZZZ.99", 123456, "      1,234.56"},
        {"s2", "ZZZZZ9", 12000, "   120"},
        {"s3", "ZZZZZ9", 0, "     0"},
        {"z1", "ZZZ.ZZ", 0, "      "},
        {"z2", "***.**", 0, "***.**"},
        {"z3", "ZZZ.ZZ", 5, "   .05"},
        {"b1", "99B99B99", 12345600, "12 34 56"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit_number(c.picture, c.cents, 2), c.expected) << c.id;
}

// The last argument tells where the point stands in the value: 125 with 2 decimals is 1.25.
TEST(EditNumber, ScalesBetweenDecimals) {
    EXPECT_EQ(edit_number("ZZ9", 12345, 2), "123");     // fraction dropped
    EXPECT_EQ(edit_number("Z9.999", 125, 2), " 1.250"); // fraction widened
}

TEST(EditNumber, RejectsUnknownPictures) {
    // A second decimal point is refused, as is a picture of text.
    EXPECT_THROW(edit_number("ZZ.9.9", 1, 0), std::invalid_argument);
    EXPECT_THROW(edit_number("X(5)", 1, 0), std::invalid_argument);
}
