/*
 * Checks the coloured button without a window: where glyph and caption go, how state images are
 * made from one bitmap, the button kinds, the shared image cache and the plan for painting. Small
 * glyphs built here have known pixels, so a recoloured image can be checked at single points. The
 * layout function is tested first with fixed numbers, and the paint plan is then compared with its
 * results for the area expected in each state. The cache is shared by the whole program, so its
 * test needs a start at which no button holds an image.
 */
#include "platform/ui/colour_button/button.hpp"
#include "platform/ui/toolkit.hpp"

#include <gtest/gtest.h>

namespace vuro::ui {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// The colour of the bottom-left pixel in these glyphs marks the transparent part, which takes the
// button's face colour.
constexpr Rgb k_olive{128, 128, 0};
constexpr Rgb k_red{200, 0, 0};
constexpr Rgb k_white{255, 255, 255};
constexpr Rgb k_grey{128, 128, 128};
constexpr Colour k_sky{166, 202, 240};

// Pixels lie row by row from the top, three bytes each and without padding. In an image 8 wide,
// pixel (1, 2) starts at byte (2 * 8 + 1) * 3 = 51. The caller must keep x and y inside the image.
Rgb at(const Image& image, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// A glyph of `count` images of 4 by 4 on olive (the bottom-left pixel): image n has its top-left
// pixel set to `marks[n]`, and pixel (1, 0) white and (2, 0) grey.
Image glyph_of(int count, int height = 4, std::vector<Rgb> marks = {}) {
    // The images are squares side by side, so the width is count times height: two images of 4
    // make 8 by 4 pixels, or 96 bytes.
    Image image{count * height, height,
                std::vector<std::uint8_t>(std::size_t(count) * height * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Rgb colour = k_olive;
            // n is the image and local the column inside it: with a height of 4, x = 5 is column 1
            // of image 1.
            int n = x / height, local = x % height;
            // An image without an entry in marks gets a red corner, so the list may be shorter
            // than count.
            if (y == 0 && local == 0)
                colour = n < static_cast<int>(marks.size()) ? marks[std::size_t(n)] : k_red;
            if (y == 0 && local == 1)
                colour = k_white;
            if (y == 0 && local == 2)
                colour = k_grey;
            std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
            std::copy(colour.begin(), colour.end(),
                      image.rgb.begin() + static_cast<std::ptrdiff_t>(i));
        }
    return image;
}

TEST(ColourButton, LayoutOfGlyphAndCaption) {
    struct Case {
        const char* id;
        GlyphLayout layout;
        // -1 asks for a computed value: a margin of -1 centres the content, and a spacing of -1 as
        // well spreads the free room evenly.
        int margin, spacing;
        Size glyph, caption;
        ContentLayout expected; // in R = (10, 20, 100, 30)
    };
    // Across the main direction both parts are centred: (30-18)/2 = 6 and (30-10)/2 = 10. For
    // "right" the glyph starts at 100-2-18 = 80 and the caption at 80-3-40 = 37. For "bottom" the
    // glyph is at 30-1-18 = 11 and the caption at 11-2-10 = -1, which is above R: content that is
    // too tall is not pushed back inside.
    const Case cases[] = {
        {"left centred",
         GlyphLayout::left,
         -1,
         4,
         {18, 18},
         {40, 10},
         {{10 + 19, 20 + 6, 18, 18}, {10 + 41, 20 + 10, 40, 10}}}, // (100-18-4-40+1)/2 = 19
        {"left spread",
         GlyphLayout::left,
         -1,
         -1,
         {18, 18},
         {40, 10},
         {{10 + 14, 26, 18, 18}, {10 + 46, 30, 40, 10}}}, // (100-58)/3 = 14
        {"left margin given, spacing spread",
         GlyphLayout::left,
         5,
         -1,
         {18, 18},
         {40, 10},
         {{15, 26, 18, 18}, {10 + 5 + 18 + 18, 30, 40, 10}}}, // (100-5-58)/2 = 18
        {"left both given",
         GlyphLayout::left,
         2,
         3,
         {18, 18},
         {40, 10},
         {{12, 26, 18, 18}, {33, 30, 40, 10}}},
        {"right",
         GlyphLayout::right,
         2,
         3,
         {18, 18},
         {40, 10},
         {{10 + 80, 26, 18, 18}, {10 + 37, 30, 40, 10}}},
        {"top",
         GlyphLayout::top,
         1,
         2,
         {18, 18},
         {40, 10},
         {{10 + 41, 21, 18, 18}, {10 + 30, 20 + 21, 40, 10}}},
        {"bottom",
         GlyphLayout::bottom,
         1,
         2,
         {18, 18},
         {40, 10},
         {{51, 20 + 11, 18, 18}, {40, 20 - 1, 40, 10}}},
        {"empty caption: no spacing, glyph centred",
         GlyphLayout::left,
         -1,
         4,
         {18, 18},
         {0, 0},
         {{10 + 41, 26, 18, 18}, {10 + 59, 20 + 15, 0, 0}}},
        {"no glyph",
         GlyphLayout::left,
         -1,
         4,
         {0, 0},
         {40, 10},
         {{10 + 30, 20 + 15, 0, 0}, {10 + 30, 30, 40, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            lay_out_content(10, 20, 100, 30, c.glyph, c.caption, c.layout, c.margin, c.spacing),
            c.expected)
            << c.id;
}

TEST(ColourButton, GlyphImagesAndTheirCount) {
    ButtonGlyph glyph;
    // The number of images follows from the shape of the bitmap: 36 / 18 = 2.
    glyph.set_bitmap(button_glyph("CHECK"));
    EXPECT_EQ(glyph.num_glyphs(), 2) << "36 by 18";
    EXPECT_EQ(glyph.glyph_size(), (Size{18, 18}));
    EXPECT_EQ(glyph.transparent(), (Colour{128, 128, 0}));
    // 90 / 18 would be 5 images. That is over the limit of 4, so the bitmap counts as a single
    // image.
    glyph.set_bitmap(Image{90, 18, std::vector<std::uint8_t>(90 * 18 * 3)});
    EXPECT_EQ(glyph.num_glyphs(), 1) << "90 by 18: more than 4 images";
    // A number above the limit is lowered to 4, while 0 is ignored and leaves the earlier number
    // in force.
    glyph.set_num_glyphs(7);
    EXPECT_EQ(glyph.num_glyphs(), 4);
    glyph.set_num_glyphs(0);
    EXPECT_EQ(glyph.num_glyphs(), 4) << "refused";

    ColourButton button;
    button.set_margin(3);
    button.set_margin(-2);
    EXPECT_EQ(button.margin(), 3) << "-2 is refused";
}

TEST(ColourButton, StateImagesRecolourTheirPixels) {
    ColourButton button;
    button.set_color(k_sky);
    // The top-left marks (1,1,1) and (2,2,2) tell which source image a state was made from.
    button.set_glyph(glyph_of(2, 4, {Rgb{1, 1, 1}, Rgb{2, 2, 2}}));
    ButtonGlyph& glyph = button.glyph();
    const Image& up = *glyph.image(ButtonState::up, k_sky);
    EXPECT_EQ(at(up, 0, 0), (Rgb{1, 1, 1})) << "image 1";
    EXPECT_EQ(at(up, 3, 3), (Rgb{166, 202, 240})) << "olive becomes the face";
    // With two images there is none for the down state, so it falls back to the first.
    EXPECT_EQ(at(*glyph.image(ButtonState::down, k_sky), 0, 0), (Rgb{1, 1, 1})) << "down uses up";
    const Image& disabled = *glyph.image(ButtonState::disabled, k_sky);
    EXPECT_EQ(at(disabled, 0, 0), (Rgb{2, 2, 2})) << "image 2";
    // Highlight and shadow are the same white and grey as in the source here, so these two pixels
    // keep their values.
    EXPECT_EQ(at(disabled, 1, 0), k_white) << "white to the highlight";
    EXPECT_EQ(at(disabled, 2, 0), k_grey) << "grey to the shadow";
    EXPECT_EQ(at(disabled, 3, 3), (Rgb{166, 202, 240}));

    // With three images the down state has its own.
    button.set_glyph(glyph_of(3, 4, {Rgb{1, 1, 1}, Rgb{2, 2, 2}, Rgb{3, 3, 3}}));
    // The image is asked for again, since the new glyph replaces what was made from the old one.
    EXPECT_EQ(at(*button.glyph().image(ButtonState::down, k_sky), 0, 0), (Rgb{3, 3, 3}));

    // One image: the disabled image is a silhouette, highlight one pixel right and down, shadow
    // in place, on the face.
    button.set_glyph(glyph_of(1, 4, {Rgb{0, 0, 0}}));
    // Only the black pixel (0, 0) and the grey one (2, 0) belong to the shape; white and olive do
    // not. The shadow therefore falls on (0, 0) and (2, 0), the highlight one further on (1, 1)
    // and (3, 1), and (1, 0) shows the face.
    const Image& silhouette = *button.glyph().image(ButtonState::disabled, k_sky);
    EXPECT_EQ(at(silhouette, 0, 0), k_grey);
    EXPECT_EQ(at(silhouette, 1, 1), k_white);
    EXPECT_EQ(at(silhouette, 1, 0), (Rgb{166, 202, 240})) << "a white pixel is no part of it";
    EXPECT_EQ(at(silhouette, 2, 0), k_grey) << "a grey one is";
    EXPECT_EQ(at(silhouette, 3, 1), k_white);
}

TEST(ColourButton, KindsAndReadingBackCustom) {
    ColourButton button;
    // A kind sets several properties at once: default or cancel flag, modal result, caption and
    // glyph. Changing one of them afterwards, as below, makes kind() answer custom.
    button.set_kind(ButtonKind::ok);
    EXPECT_EQ(button.kind(), ButtonKind::ok);
    EXPECT_TRUE(button.is_default());
    EXPECT_EQ(button.modal_result(), 1);
    EXPECT_EQ(button.caption(), "OK");
    EXPECT_EQ(button.glyph().num_glyphs(), 2);
    EXPECT_EQ(button.glyph().glyph_size(), (Size{18, 18}));
    button.set_default(false);
    EXPECT_EQ(button.kind(), ButtonKind::custom) << "after a change of Default";

    button.set_kind(ButtonKind::cancel);
    EXPECT_TRUE(button.cancel());
    EXPECT_EQ(button.modal_result(), 2);
    button.set_color(k_sky);
    EXPECT_EQ(button.kind(), ButtonKind::custom) << "after a change of Color";

    button.set_kind(ButtonKind::all);
    // This glyph is one pixel taller than the 18 by 18 ones, so code must not assume a square.
    EXPECT_EQ(button.glyph().glyph_size(), (Size{18, 19}));
    for (ButtonKind kind : {ButtonKind::help, ButtonKind::yes, ButtonKind::no, ButtonKind::close,
                            ButtonKind::abort, ButtonKind::retry, ButtonKind::ignore})
        EXPECT_TRUE(button_glyph(kind_entry(kind).glyph)) << kind_entry(kind).glyph;
}

TEST(ColourButton, GlyphListsAreSharedPerSizeAndGoWithTheirLastHolder) {
    // A button with a glyph image still alive from elsewhere would make this fail, so buttons in
    // the other tests must stay local to them.
    ASSERT_EQ(GlyphCache::program(), nullptr);
    {
        // The block ends the life of both buttons before the last check, which expects the cache
        // to be gone.
        ColourButton first, second;
        first.set_glyph(button_glyph("CHECK"));
        second.set_glyph(button_glyph("CROSS"));
        int a = first.glyph().image_index(ButtonState::up, k_sky);
        int b = second.glyph().image_index(ButtonState::up, k_sky);
        ASSERT_NE(GlyphCache::program(), nullptr);
        EXPECT_EQ(GlyphCache::program()->list_count(), 1u) << "one list for 18 by 18";
        EXPECT_NE(a, b);
        // Both glyphs are 18 by 18 and share one list, with one image made for each button so far.
        EXPECT_EQ(GlyphCache::program()->find({18, 18})->count(), 2);
        EXPECT_EQ(first.glyph().image_index(ButtonState::up, k_sky), a) << "made once";

        first.set_color(Colour{1, 2, 3});
        // A new colour makes the images of this button stale. They leave the shared list, and the
        // other button's image stays.
        EXPECT_EQ(GlyphCache::program()->find({18, 18})->count(), 1) << "its images went";
        const Image& recoloured = *first.glyph().image(ButtonState::up, Colour{1, 2, 3});
        // Row 17 is the last of 18, so this is the bottom-left pixel, which is transparent and
        // must show the new face.
        EXPECT_EQ(at(recoloured, 0, 17), (Rgb{1, 2, 3}));
        second.set_glyph(std::nullopt);
        first.set_glyph(std::nullopt);
        // The list goes as soon as its last image does, although both buttons still exist.
        EXPECT_EQ(GlyphCache::program()->list_count(), 0u) << "an empty list is removed";
    }
    EXPECT_EQ(GlyphCache::program(), nullptr) << "released with the last holder";
}

TEST(ColourButton, PaintPlan) {
    ColourButton button;
    button.set_color(k_sky);
    button.set_glyph(button_glyph("CHECK"));
    button.set_caption("&Install Files");
    Size caption{70, 12};
    // Of the four flags, the first is enabled, the second pressed and the last focused, as the
    // checks below show; the third stays false here. The caption's size is passed in, so the plan
    // needs no font.
    PaintPlan up = button.plan(129, 25, true, false, false, false, caption);
    EXPECT_FALSE(up.frame);
    EXPECT_FALSE(up.pressed);
    EXPECT_EQ(up.face, (std::array<int, 4>{0, 0, 129, 25}));
    EXPECT_EQ(up.state, ButtonState::up);
    // R: inside the 2-pixel edge and 1 more, (3, 3, 123, 19).
    EXPECT_EQ(up.content,
              lay_out_content(3, 3, 123, 19, {18, 18}, caption, GlyphLayout::left, -1, 4));

    PaintPlan pressed = button.plan(129, 25, true, true, false, false, caption);
    EXPECT_TRUE(pressed.pressed);
    EXPECT_EQ(pressed.state, ButtonState::down);
    // The pressed content is laid out in the area inside a 1-pixel frame, (1, 1, 127, 23), and
    // then moved by one. The glyph is at x = 1 + (127-18-4-70+1)/2 = 19 before the move and 20
    // after it.
    EXPECT_EQ(pressed.content.glyph[0],
              lay_out_content(1, 1, 127, 23, {18, 18}, caption, GlyphLayout::left, -1, 4).glyph[0] +
                  1)
        << "one pixel right";
    EXPECT_EQ(
        pressed.content.caption[1],
        lay_out_content(1, 1, 127, 23, {18, 18}, caption, GlyphLayout::left, -1, 4).caption[1] + 1)
        << "and one down";

    PaintPlan focused = button.plan(129, 25, true, false, false, true, caption);
    EXPECT_TRUE(focused.frame);
    // The frame takes one pixel on each side, so the face shrinks from 129 by 25 to 127 by 23. The
    // focus rectangle lies 3 pixels inside that: 127-6 = 121 and 23-6 = 17.
    EXPECT_EQ(focused.face, (std::array<int, 4>{1, 1, 127, 23}));
    EXPECT_TRUE(focused.focus_rect);
    EXPECT_EQ(focused.focus, (std::array<int, 4>{4, 4, 121, 17}));
    // The area differs from the unfocused one, but both have the same centre. The glyph's x is 3 +
    // (123-92+1)/2 = 19 there and 1 + (127-92+1)/2 = 19 here, so the content does not jump when
    // the focus comes.
    EXPECT_EQ(focused.content,
              lay_out_content(1, 1, 127, 23, {18, 18}, caption, GlyphLayout::left, -1, 4));

    EXPECT_EQ(button.plan(129, 25, false, false, false, false, caption).state,
              ButtonState::disabled);
}

} // namespace
} // namespace vuro::ui
