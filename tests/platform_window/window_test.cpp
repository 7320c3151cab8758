// Real windows under Xvfb: pictures checked by pixels that must hold (glyphs differ between
// font versions, so no picture is compared whole), the same script on both back ends, and
// real X input through xdotool.
#include "tests/platform_window/window_fixture.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

namespace vuro::ui::test_window {
namespace {

constexpr Colour k_white{255, 255, 255};

// Inside a field's frame.
Rect inside(const Rect& at) {
    // Takes 4 pixels off each side, so that the frame's own pixels are not counted as content:
    // {10, 10, 100, 20} becomes {14, 14, 92, 12}.
    return {at.x + 4, at.y + 4, at.w - 8, at.h - 8};
}

// The id has to name a control of the spec, as the result of the search is used without a test.
const Rect& rect_of(const WindowSpec& spec, const char* id) {
    return find_control(spec, id)->at;
}

TEST(WindowPictures, BankWindowShowsItsDataWhereItBelongs) {
    test::TempFolder folder;
    write_two_colour_bmp(folder.file("SIGN.BMP"), 160, 40);
    auto toolkit = window_toolkit();
    OpenResult opened = toolkit->open(bank_window());
    // Stops here on a failed open, with the toolkit's reason in the message, since all that
    // follows uses the window.
    ASSERT_TRUE(opened.window) << opened.reason;
    fill_bank_window(*opened.window, folder.file("SIGN.BMP"));
    const std::filesystem::path file = screen_file("bank_window.png");
    ASSERT_TRUE(opened.window->snapshot(file));
    std::optional<Picture> picture = read_png(file);
    ASSERT_TRUE(picture);
    // Places are taken from the opened window's own spec, so most checks below follow a control
    // that is moved; the two strips of bare ground are fixed numbers.
    const WindowSpec& spec = opened.window->spec();
    EXPECT_EQ(picture->width, 560);
    EXPECT_EQ(picture->height, 382);

    EXPECT_EQ(picture->count_other({0, 0, 560, 8}, k_ground), 0) << "above the controls";
    EXPECT_EQ(picture->count_other({130, 336, 230, 40}, k_ground), 0) << "left of the buttons";
    // Any text leaves well over a few pixels that are not white, whatever the font version, while
    // an empty field must leave none.
    EXPECT_GT(picture->count_other(inside(rect_of(spec, "bank_name")), k_white), 40) << "filled";
    EXPECT_EQ(picture->count_other(inside(rect_of(spec, "memo")), k_white), 0) << "blank";
    EXPECT_EQ(picture->count_other(rect_of(spec, "hidden_note"), k_ground), 0) << "hidden";
    const Rect& signature = rect_of(spec, "signature_1");
    // Both inks must be there in quantity, so a signature that shows just one of its two colours
    // fails.
    EXPECT_GT(picture->count(signature, k_ink_1), 2000);
    EXPECT_GT(picture->count(signature, k_ink_2), 2000);
}

TEST(WindowPictures, InstallerAndChooserWindows) {
    auto toolkit = window_toolkit();
    OpenResult installer = toolkit->open(installer_window());
    ASSERT_TRUE(installer.window) << installer.reason;
    ASSERT_TRUE(installer.window->snapshot(screen_file("installer_window.png")));
    std::optional<Picture> picture = read_png(screen_file("installer_window.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 480 + 12) << "fits its controls";
    const Rect& heading = rect_of(installer.window->spec(), "heading");
    // The heading's ground must fill more than half of its area; the white counted next is its
    // text.
    EXPECT_GT(picture->count(heading, {30, 70, 140}), heading.w * heading.h / 2);
    EXPECT_GT(picture->count(heading, k_white), 50) << "its own colours";
    installer.window->close();

    OpenResult chooser = toolkit->open(chooser_window());
    ASSERT_TRUE(chooser.window) << chooser.reason;
    chooser.window->set_rows("signature_file_chooser", chooser_rows());
    // The rows come before the cursor that points into them, and both before the snapshot, whose
    // preview has to show the first ink.
    chooser.window->set_rows_cursor("signature_file_chooser", 1, 1);
    ASSERT_TRUE(chooser.window->snapshot(screen_file("chooser_window.png")));
    picture = read_png(screen_file("chooser_window.png"));
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->count({0, 0, 480, 300}, k_ink_1), 1000) << "the preview";
}

} // namespace
} // namespace vuro::ui::test_window
