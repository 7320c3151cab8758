// setup's real window under Xvfb: the waiting and the ready window are left in build/screens/
// and checked by pixels that must hold.
#include "platform/ui/image.hpp"
#include "tests/installer/setup_fixture.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace vuro::installer::test_setup {
namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb k_sky{166, 202, 240};
constexpr int k_buttons_top = 248; // 336 less the hidden banner's 88

std::filesystem::path screen(const std::string& name) {
    std::filesystem::path screens =
        vuro::test::built_program("setup").parent_path().parent_path() / "screens";
    std::filesystem::create_directories(screens);
    return screens / name;
}

Rgb at(const ui::Image& image, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// Pixels in the rectangle whose `main` channel stands out over the other two.
int count_tinted(const ui::Image& image, int x, int y, int w, int h, int main) {
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Rgb p = at(image, i, j);
            bool stands_out = true;
            for (int c = 0; c < 3; ++c)
                if (c != main && p[std::size_t(main)] < p[std::size_t(c)] + 80)
                    stands_out = false;
            count += stands_out;
        }
    return count;
}

int count_of(const ui::Image& image, int x, int y, int w, int h, const Rgb& colour) {
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            count += at(image, i, j) == colour;
    return count;
}

struct ButtonRects {
    int glyph[4];
    int caption[4];
};

// The glyph's and caption's rectangles from the transcript's value of a colour button.
ButtonRects rects_of(const std::string& value) {
    std::smatch m;
    std::regex pattern(
        R"(glyph (-?\d+),(-?\d+) (\d+)x(\d+) \| caption (-?\d+),(-?\d+) (\d+)x(\d+))");
    EXPECT_TRUE(std::regex_search(value, m, pattern)) << value;
    ButtonRects out{};
    for (int i = 0; i < 4; ++i) {
        out.glyph[i] = std::stoi(m[i + 1]);
        out.caption[i] = std::stoi(m[i + 5]);
    }
    return out;
}

TEST(SetupScreens, WaitingAndReadyWindows) {
    SetupFolder folder;
    vuro::test::write_file(folder.media() / "CAPTION.TXT", "Digital Signature Add-on\n");
    std::filesystem::path waiting = screen("setup_waiting.png");
    std::filesystem::path ready = screen("setup_ready.png");
    SetupRun run = folder.run("window setup\nsnap " + waiting.string() +
                                  "\ntick CheckBox1\n"
                                  "window setup\nsnap " +
                                  ready.string() + "\nclose\n",
                              "window");
    EXPECT_EQ(run.status, 1);
    std::optional<ui::Image> first = ui::read_image(waiting);
    std::optional<ui::Image> second = ui::read_image(ready);
    ASSERT_TRUE(first && second) << vuro::test::read_file(folder.root() / "setup.log");

    // The window's colour at its margin, between the check box and the Cancel button.
    EXPECT_EQ(at(*first, 275, 260), k_sky);
    EXPECT_EQ(at(*second, 200, 260), k_sky);
    // While waiting the memo covers the path labels and boxes: none of the window colour there.
    EXPECT_EQ(count_of(*first, 8, 104, 400, 52, k_sky), 0);
    EXPECT_GT(count_of(*second, 8, 104, 400, 52, k_sky), 1000);

    struct Button {
        const char* id;
        int left;
        int tint; // 1 green (the check), 0 red (the cross)
    };
    for (const Button& button : {Button{"bitbtn1", 0, 1}, Button{"BitBtnWithColor2", 288, 0}}) {
        ButtonRects r = rects_of(run.control(button.id, 1)["value"]);
        int top = k_buttons_top;
        EXPECT_GT(count_tinted(*second, button.left + r.glyph[0], top + r.glyph[1], r.glyph[2],
                               r.glyph[3], button.tint),
                  20)
            << button.id << ": the glyph's colour inside its rectangle";
        EXPECT_EQ(at(*second, button.left + r.caption[0] + r.caption[2] + 2, top + 12), k_sky)
            << button.id << ": the face beside the caption";
        EXPECT_EQ(at(*second, button.left + r.glyph[0] - 2, top + 12), k_sky)
            << button.id << ": the face before the glyph";
    }
}

} // namespace
} // namespace vuro::installer::test_setup
