// setup's window under Xvfb (xdotool): Tab reaches the colour buttons, Enter and Space press the
// one with the keyboard, Alt and the underlined letter press theirs, and the one with the
// keyboard carries the focus frame; a path longer than its box shows whole as its tooltip.
#include "installer/setup_window.hpp"
#include "tests/platform/ui/fltk/window_fixture.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <thread>

namespace vuro::installer {
namespace {

using namespace ui::test_window;

constexpr int k_buttons_top = 248; // 336 less the hidden banner's 88
constexpr int k_cancel_left = 288;
constexpr ui::Colour k_black{0, 0, 0};

StartState ready_state(std::string install_path = "C:\\VURO2000\\") {
    StartState state;
    state.folders = {std::move(install_path), "F:\\VURO\\", ""};
    state.title = std::string(k_default_title);
    state.welcome = "Welcome";
    return state;
}

// The ready window, as the installer shows it for an add-on without a liability text.
std::unique_ptr<ui::Window> open_ready(ui::Toolkit& toolkit,
                                       const StartState& state = ready_state()) {
    ui::OpenResult opened = toolkit.open(setup_window_spec(state, std::nullopt));
    EXPECT_TRUE(opened.window) << opened.reason;
    if (opened.window) {
        opened.window->set_visible("Image1", false);
        opened.window->set_visible("Memo1", false);
        opened.window->set_visible("CheckBox1", false);
    }
    return std::move(opened.window);
}

// Sends the keys (xdotool names, blank-separated) to the installer's window once it shows.
void send_keys(const std::string& keys) {
    EXPECT_EQ(xdotool({"search", "--sync", "--name", "^VURO Custom Program Installer$",
                       "windowfocus", "--sync"}),
              0);
    EXPECT_EQ(xdotool_keys(keys), 0) << keys;
}

TEST(SetupKeys, TabEnterSpaceAndAltLettersPressTheButtons) {
    struct Case {
        const char* keys;
        const char* pressed;
    };
    const Case cases[] = {
        {"Return", "bitbtn1"}, // the keyboard starts on Install
        {"space", "bitbtn1"},
        {"Tab Return", "BitBtnWithColor2"},
        {"Tab space", "BitBtnWithColor2"},
        {"Tab Tab Return", "bitbtn1"}, // round the end: the path boxes are no tab stops
        {"alt+c", "BitBtnWithColor2"},
        {"Tab alt+i", "bitbtn1"},
    };
    auto toolkit = window_toolkit();
    for (const Case& c : cases) {
        std::unique_ptr<ui::Window> window = open_ready(*toolkit);
        ASSERT_TRUE(window);
        std::thread user([&] { send_keys(c.keys); });
        ui::Event event;
        for (int wait = 0; wait < 5 && event.kind != ui::EventKind::button; ++wait)
            event = window->wait(); // a Tab ends a wait too
        user.join();
        EXPECT_EQ(event.kind, ui::EventKind::button) << c.keys;
        EXPECT_EQ(event.control, c.pressed) << c.keys;
        window->close();
    }
}

TEST(SetupKeys, TheFocusFrameFollowsTheKeyboard) {
    auto toolkit = window_toolkit();
    std::unique_ptr<ui::Window> window = open_ready(*toolkit);
    ASSERT_TRUE(window);
    std::thread user([&] { send_keys("Tab"); });
    const ui::Event event = window->wait();
    user.join();
    EXPECT_EQ(event.cursor, "BitBtnWithColor2");
    ASSERT_TRUE(window->snapshot(screen_file("setup_cancel_focused.png")));
    std::optional<Picture> p = read_png(screen_file("setup_cancel_focused.png"));
    ASSERT_TRUE(p);
    const int middle = k_buttons_top + 12;
    // The keyboard's button: the window-frame outline round it and the dotted rectangle 4
    // pixels inside; Install, the default button, has neither while Cancel holds the keyboard.
    EXPECT_EQ(p->at(k_cancel_left, middle), k_black);
    EXPECT_EQ(p->at(k_cancel_left + 128, middle), k_black);
    EXPECT_GT(p->count({k_cancel_left + 4, k_buttons_top + 4, 121, 1}, k_black), 40);
    EXPECT_NE(p->at(0, middle), k_black);
    EXPECT_EQ(p->count({4, k_buttons_top + 4, 121, 1}, k_black), 0);
    window->close();
}

// The installer's title bar is asked for the system menu and close only: the hints that the X
// server holds for it under a window manager (openbox), its frame left in build/screens/.
TEST(SetupFrame, TheTitleBarIsAskedForTheSystemMenuAndCloseOnly) {
    WindowManager manager;
    ASSERT_TRUE(manager.running()) << "openbox did not start";
    auto toolkit = window_toolkit();
    std::unique_ptr<ui::Window> window = open_ready(*toolkit);
    ASSERT_TRUE(window);
    std::optional<Managed> managed;
    std::thread user([&] {
        managed = managed_window(std::string(k_window_caption));
        const std::string client = managed ? std::to_string(managed->client) : "0";
        EXPECT_EQ(xdotool({"windowfocus", "--sync", client, "key", "Escape"}), 0);
    });
    window->wait();
    user.join();
    window->close();
    ASSERT_TRUE(managed) << "not managed";
    const Picture& p = managed->frame;
    stbi_write_png(screen_file("setup_frame.png").c_str(), p.width, p.height, 3, p.rgb.data(),
                   p.width * 3);
    EXPECT_EQ(managed->functions, 4 | 32) << "move and close";
    EXPECT_EQ(managed->decorations, 2 | 8 | 16) << "border, title and system menu";
    EXPECT_EQ(managed->allowed_actions.find("MAXIMIZE"), std::string::npos)
        << managed->allowed_actions;
}

TEST(SetupPaths, ALongPathShowsWholeAsItsTooltip) {
    const std::string path = "C:\\Program Files\\Community Associations\\VURO 2000\\"
                             "Seaside Villas Homeowners\\Programs\\";
    auto toolkit = window_toolkit();
    std::unique_ptr<ui::Window> window = open_ready(*toolkit, ready_state(path));
    ASSERT_TRUE(window);
    std::optional<ui::Rect> tip;
    std::thread user([&] {
        // Over the install path box (130, 104 without the banner), and Escape once looked at.
        EXPECT_EQ(xdotool({"search", "--sync", "--name", "^VURO Custom Program Installer$",
                           "mousemove", "--window", "%1", "200", "118"}),
                  0);
        tip = shown_popup();
        EXPECT_EQ(xdotool({"search", "--name", "^VURO Custom Program Installer$", "windowfocus",
                           "--sync", "key", "Escape"}),
                  0);
    });
    window->wait();
    user.join();
    ASSERT_TRUE(tip) << "no tooltip";
    EXPECT_GT(tip->w, 279) << "wider than the box it tells of";
    window->close();
}

} // namespace
} // namespace vuro::installer
