// The two windows of sumbro as the X server shows them (Xvfb): pictures left in build/screens
// for a person to look at, and the pixels that must hold.
#include "records/layouts/coafil.hpp"
#include "records/layouts/gltrxs.hpp"
#include "tests/bank/sumbro_fixture.hpp"
#include "tests/platform/ui/fltk/window_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using testing::account;
using testing::gl_total;
using testing::SumbroRun;
namespace tw = ui::test_window;

class SumbroPictures : public SumbroRun {};

// The pixels of the area that differ from the colour at its top left corner.
int ink(const tw::Picture& picture, const ui::Rect& area) {
    return picture.count_other(area, picture.at(area.x, area.y));
}

TEST_F(SumbroPictures, TheBankListAndTheAccountWindow) {
    put_accounts(
        {account("01", "First Community Bank", "10300000"), account("02", "Reserve", "10200000")});
    // A description of the 25 characters the window shows.
    put_file(records::coafil::k_layout, "COAFIL.DAT",
             {testing::chart_account("10200000", "Reserve Cash"),
              testing::chart_account("10300000", "Operating Cash Account 01")});
    put_file(records::gltrxs::k_layout, "GLTRXS.DAT", {gl_total("10100000", "A", "25000.00")});
    const std::string list = tw::screen_file("sumbro_bank_list.png").string();
    const std::string account_window = tw::screen_file("sumbro_bank_account.png").string();
    const testing::Outcome outcome =
        run_script("window BANKBRW\nsnap " + list +
                       "\nselect bank_list 1\nkey Enter\nwindow BANKM3\n"
                       "snap " +
                       account_window +
                       "\npress close\n"
                       "window BANKBRW\nkey Esc\n",
                   " ", "window");
    ASSERT_TRUE(outcome.failures().empty()) << outcome.errors;

    const std::optional<tw::Picture> rows = tw::read_png(list);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->width, 640);
    EXPECT_EQ(rows->height, 430);
    EXPECT_GT(ink(*rows, {440, 38, 170, 18}), 20); // row 1's balance
    EXPECT_EQ(ink(*rows, {440, 82, 170, 18}), 0);  // row 3 has no account: no balance
    EXPECT_GT(ink(*rows, {14, 394, 90, 24}), 20);  // the Select button's caption
    EXPECT_EQ(ink(*rows, {392, 18, 36, 10}), 0);   // no sub-accounts: no "Sub" column

    const std::optional<tw::Picture> window = tw::read_png(account_window);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 620);
    EXPECT_EQ(window->height, 340);
    EXPECT_GT(ink(*window, {274, 268, 180, 16}), 20); // the description of the G/L account
    EXPECT_GT(ink(*window, {462, 268, 12, 16}), 5);   // ... to its 25th character
    EXPECT_EQ(window->count_other({496, 264, 3, 24}, tw::k_ground), 0);   // and within its box
    EXPECT_EQ(window->count_other({130, 298, 300, 28}, tw::k_ground), 0); // store id hidden
    EXPECT_EQ(window->count_other({498, 180, 114, 32}, tw::k_ground), 0); // no signature set-up
}

} // namespace
} // namespace vuro::bank
