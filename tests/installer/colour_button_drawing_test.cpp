// The colour bitmap button drawn offscreen by the window back end, checked by pixels: the raised
// edge, the pressed border with its content one pixel right and down, the default button's frame
// and dotted rectangle, and the disabled caption.
#include "platform/ui/choose.hpp"
#include "platform/ui/colour_button/button.hpp"
#include "platform/ui/fltk/colour_button.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vuro::ui {
namespace {

using Rgb = std::array<int, 3>;
// SetUp gives the window this colour as background and button() gives it to the face, so a pixel
// equal to it is bare surface, but the value alone cannot tell face from window.
constexpr Rgb k_sky{166, 202, 240};

Rgb at(const Image& image, int x, int y) {
    // Three bytes a pixel, rows without padding: in an image 129 wide, pixel (1, 12) starts at (12
    // * 129 + 1) * 3 = 4647. There is no bounds check, so x and y must lie inside the image.
    std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// The box round the pixels that are green (the check glyph).
std::array<int, 4> green_box(const Image& image) {
    // The box starts inside out, so the first green pixel sets all four sides; with no green pixel
    // the right and bottom sides stay -1.
    std::array<int, 4> box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Rgb p = at(image, x, y);
            // The margin of 80 keeps the face out: its green is 202 against a red of 166, only 36
            // more. Greys differ by 0.
            if (p[1] > p[0] + 80 && p[1] > p[2] + 80)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
        }
    return box;
}

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ostringstream errors;
        UiEnvironment environment;
        environment.ui = "window";
        if (const char* display = std::getenv("DISPLAY"))
            environment.display = display;
        m_toolkit = choose_toolkit(environment, errors);
        // A fatal failure in SetUp keeps the test body from running, so no pixels are compared
        // under another toolkit.
        ASSERT_EQ(m_toolkit->name(), "window") << errors.str();
        m_window.background = {166, 202, 240};
    }
    ControlSpec button(std::string caption, bool is_default) const {
        ControlSpec spec;
        spec.id = "b";
        spec.kind = ControlKind::colour_button;
        // Columns run 0 to 128 and rows 0 to 24, so row 12, which the edge checks read, is the
        // middle one.
        spec.at = {0, 0, 129, 25};
        spec.text = std::move(caption);
        spec.style.font = Font{Face::sans, 11, true};
        spec.colour_button.face = {166, 202, 240};
        spec.colour_button.glyph = button_glyph("CHECK");
        spec.colour_button.is_default = is_default;
        return spec;
    }
    // A missing image is recorded as a failure without ending the test; the caller then gets a
    // default Image.
    Image draw(const ControlSpec& spec, bool pressed, bool enabled = true) {
        std::optional<Image> image = fltk::draw_colour_button(spec, m_window, pressed, enabled);
        EXPECT_TRUE(image);
        return image.value_or(Image{});
    }

    std::unique_ptr<Toolkit> m_toolkit;
    WindowSpec m_window;
};

TEST_F(Drawing, RaisedUpPressedDown) {
    ControlSpec spec = button("", false);
    Image up = draw(spec, false);
    Image down = draw(spec, true);
    ASSERT_EQ(up.width, 129);
    EXPECT_EQ(at(up, 0, 12), (Rgb{212, 208, 200})) << "outer edge, left: light";
    EXPECT_EQ(at(up, 1, 12), (Rgb{255, 255, 255})) << "inner edge, left: highlight";
    EXPECT_EQ(at(up, 128, 12), (Rgb{64, 64, 64})) << "outer edge, right: dark shadow";
    EXPECT_EQ(at(up, 127, 12), (Rgb{128, 128, 128})) << "inner edge, right: shadow";
    EXPECT_EQ(at(up, 10, 12), k_sky) << "the face";
    EXPECT_EQ(at(down, 0, 12), (Rgb{128, 128, 128})) << "pressed: a shadow border";
    EXPECT_EQ(at(down, 1, 12), k_sky) << "and the face inside it";

    // With no caption the glyph is centred: pressed, in a rectangle that starts 1 pixel further
    // out, it still lands 1 pixel right and down of where it was.
    std::array<int, 4> a = green_box(up), b = green_box(down);
    // A right side of -1 would mean that no glyph was found, and the shifts below would compare
    // two empty boxes.
    ASSERT_GE(a[2], 0);
    EXPECT_EQ(b[0], a[0] + 1);
    EXPECT_EQ(b[1], a[1] + 1);
    // An equal width shows that the glyph moved and was not stretched or cut off.
    EXPECT_EQ(b[2] - b[0], a[2] - a[0]);
}

TEST_F(Drawing, TheDefaultButtonHasItsFrameAndDottedRectangle) {
    Image image = draw(button("&Install Files", true), false);
    // The frame takes column 0, which pushes the light outer edge from column 0 to column 1.
    EXPECT_EQ(at(image, 0, 12), (Rgb{0, 0, 0})) << "the frame";
    EXPECT_EQ(at(image, 1, 12), (Rgb{212, 208, 200})) << "the edge inside it";
    int dots = 0, gaps = 0;
    // Of the 15 rows, more than 3 must be black and more than 3 not, which rules out both a solid
    // line and no line without fixing where the dots fall.
    for (int y = 5; y < 20; ++y)
        (at(image, 4, y) == Rgb{0, 0, 0} ? dots : gaps) += 1;
    EXPECT_GT(dots, 3) << "a dotted line at 4 pixels in";
    EXPECT_GT(gaps, 3);
    Image plain = draw(button("&Install Files", false), false);
    EXPECT_EQ(at(plain, 4, 12), k_sky) << "no such line on another button";
}

TEST_F(Drawing, ADisabledCaptionIsWhiteUnderGrey) {
    Image image = draw(button("&Install Files", false), false, false);
    int grey_with_white_below_right = 0, black = 0;
    // Both loops stop early enough for the pixel at x + 1, y + 1 to exist, and columns 30 to 124
    // leave out the side borders.
    for (int y = 0; y + 1 < image.height; ++y)
        for (int x = 30; x + 1 < image.width - 3; ++x) {
            // This pair is the mark of a white caption drawn one pixel right and down of a grey
            // one.
            if (at(image, x, y) == Rgb{128, 128, 128} &&
                at(image, x + 1, y + 1) == Rgb{255, 255, 255})
                ++grey_with_white_below_right;
            black += at(image, x, y) == Rgb{0, 0, 0};
        }
    EXPECT_GT(grey_with_white_below_right, 10);
    EXPECT_EQ(black, 0) << "no caption in the enabled colour";
    Image glyph_area = image;
    std::array<int, 4> box = green_box(glyph_area);
    EXPECT_LT(box[2], 0) << "the disabled glyph image has no green";
}

} // namespace
} // namespace vuro::ui
