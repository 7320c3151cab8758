/*
 * Checks the printed forms of a yymmdd date: date_mdy keeps the month's leading zero, stub_date
 * blanks it but keeps the day's.
 */
#include "checks/pages/text_helpers.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

TEST(TextHelpers, Dates) {
    EXPECT_EQ(date_mdy("250131"), "01/31/25");
    EXPECT_EQ(stub_date("250131"), " 1/31/25");
    EXPECT_EQ(stub_date("240305"), " 3/05/24");
    EXPECT_EQ(stub_date("241001"), "10/01/24");
    EXPECT_EQ(stub_date("      "), "  /  /  ");
}

} // namespace
} // namespace vuro::checks
