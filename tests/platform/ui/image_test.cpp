/*
 * Writes small BMP files to a temporary folder and checks that `read_image` gives their size and
 * RGB bytes, or nothing for a broken or missing file.
 */
#include "platform/ui/image.hpp"
#include "tests/support/bmp.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

namespace vuro::ui {
namespace {

TEST(ReadImage, DecodesAndRefuses) {
    test::TempFolder folder;
    test::write_file(folder.path() / "a.bmp", test::two_colour_bmp(2, 1, {255, 0, 0}, {0, 0, 255}));
    // The signature is right and the rest is not, so checking the first two bytes alone would not
    // pass.
    test::write_file(folder.path() / "bad.bmp", "BM not a picture");
    std::optional<Image> image = read_image(folder.path() / "a.bmp");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgb, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255}));
    EXPECT_FALSE(read_image(folder.path() / "bad.bmp"));
    // Stored top row first, the header's height is negative: the same picture.
    std::string top_first = test::two_colour_bmp(2, 1, {255, 0, 0}, {0, 0, 255});
    // The height is the four bytes at offset 22, and all ones mean -1. With a single row both row
    // orders store the same pixels, so only the header has to change.
    top_first.replace(22, 4, "\xff\xff\xff\xff");
    test::write_file(folder.path() / "top_first.bmp", top_first);
    std::optional<Image> same = read_image(folder.path() / "top_first.bmp");
    ASSERT_TRUE(same);
    EXPECT_EQ(same->height, 1);
    EXPECT_EQ(same->rgb, image->rgb);
    EXPECT_FALSE(read_image(folder.path() / "missing.bmp"));
}

} // namespace
} // namespace vuro::ui
