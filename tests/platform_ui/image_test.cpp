/*
 * Builds a tiny bitmap byte by byte, writes it into a temporary folder and checks that read_image
 * turns it into rows of red, green and blue without padding. A malformed file and a missing one
 * both have to give an empty result.
 */
#include "platform/ui/image.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

namespace vuro::ui {
namespace {

// A 2 x 1 pixel 24-bit BMP: red, then blue.
std::string two_pixel_bmp() {
    std::string bmp = "BM";
    // Appends the low `bytes` bytes of v, lowest first, as BMP stores its numbers: word(62, 4)
    // gives 3E 00 00 00.
    auto word = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // 62 is the whole file: 54 bytes of headers, then 8 of pixels.
    word(62, 4), word(0, 4), word(54, 4);                  // file header
    word(40, 4), word(2, 4), word(1, 4), word(1, 2), word(24, 2), word(0, 4), word(8, 4);
    word(2835, 4), word(2835, 4), word(0, 4), word(0, 4); // info header
    // The length is passed because the text starts with a zero byte, where a plain literal would
    // end.
    bmp += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8); // BGR BGR, padded to 4
    return bmp;
}

TEST(ReadImage, DecodesAndRefuses) {
    test::TempFolder folder;
    test::write_file(folder.path() / "a.bmp", two_pixel_bmp());
    test::write_file(folder.path() / "bad.bmp", "BM not a picture");
    std::optional<Image> image = read_image(folder.path() / "a.bmp");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgb, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255}));
    EXPECT_FALSE(read_image(folder.path() / "bad.bmp"));
    EXPECT_FALSE(read_image(folder.path() / "missing.bmp"));
}

} // namespace
} // namespace vuro::ui
