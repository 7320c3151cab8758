// sumbro driven by real keys (xdotool) on the X server of the test, under openbox: the
// letters of the captions where several controls share one, Alt from the digits-only field,
// the cursor after a refusal, the list that takes Enter at once, and the signature utility
// reaped while the windows go on. Pictures of the windows are left in build/screens.
#include "platform/runtime/spawn.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "tests/bank/sumbro_fixture.hpp"
#include "tests/platform/ui/fltk/window_fixture.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vuro::bank {
namespace {

using testing::account;
using testing::SumbroRun;
namespace tw = ui::test_window;
namespace ca = records::cshact;
namespace kr = records::cshkrn;

// The windows of sumbro by their inner size: the list, the account window and the MICR window
// all carry the host's title line.
struct Size {
    int width = 0;
    int height = 0;
};
constexpr Size k_list{640, 430};
constexpr Size k_account{620, 340};
constexpr Size k_micr{600, 430};
constexpr Size k_chooser{480, 360};
constexpr Size k_add{480, 300};

std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// The shown X window of that size, or empty.
std::string window_of(Size size) {
    std::istringstream ids(output_of("xdotool search --onlyvisible --name . 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
        const std::string geometry = output_of("xdotool getwindowgeometry --shell " + id);
        if (geometry.find("WIDTH=" + std::to_string(size.width) + "\n") != std::string::npos &&
            geometry.find("HEIGHT=" + std::to_string(size.height) + "\n") != std::string::npos)
            return id;
    }
    return {};
}
bool box_shown() {
    return !output_of("xdotool search --onlyvisible --name 'VURO MESSAGE' 2>/dev/null").empty();
}

// Waits (at most thirty seconds) until the condition holds.
template <class Condition> bool eventually(Condition&& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The keyboard to the window once it shows; its X window. A window that does not show ends
// the user's work.
std::string focus(Size size) {
    std::string id;
    if (!eventually([&] { return !(id = window_of(size)).empty(); }))
        throw std::runtime_error("no window of " + std::to_string(size.width) + "x" +
                                 std::to_string(size.height));
    EXPECT_EQ(tw::xdotool({"windowfocus", "--sync", id}), 0);
    return id;
}
// The keys (xdotool names) to the window once it shows.
void keys(Size size, const std::string& names) {
    focus(size);
    EXPECT_EQ(tw::xdotool_keys(names), 0) << names;
}
void type(const std::string& text) {
    EXPECT_EQ(tw::xdotool({"type", "--delay", "40", text}), 0) << text;
}
void gone(Size size) {
    EXPECT_TRUE(eventually([&] { return window_of(size).empty(); }))
        << "the window of " << size.width << "x" << size.height << " stays";
}
// A click into the window at x, y of its inside.
void click(Size size, int x, int y) {
    const std::string id = focus(size);
    EXPECT_EQ(tw::xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(y),
                           "click", "1"}),
              0);
}
// The box that shows now, answered with Enter.
void answer_box() {
    if (!eventually(box_shown))
        throw std::runtime_error("no box");
    // The box is modal: the window that has the keyboard hands it the key.
    EXPECT_EQ(tw::xdotool_keys("Return"), 0);
    EXPECT_TRUE(eventually([] { return !box_shown(); }));
}
void picture(Size size, const std::string& file) {
    std::optional<tw::Grabbed> grabbed = tw::grab_window(size.width, size.height);
    ASSERT_TRUE(grabbed) << file;
    const tw::Picture& p = grabbed->picture;
    EXPECT_NE(stbi_write_png(tw::screen_file(file).c_str(), p.width, p.height, 3, p.rgb.data(),
                             p.width * 3),
              0);
}

class SumbroKeys : public SumbroRun {};

TEST_F(SumbroKeys, TheBookkeepersKeysDoWhatTheySay) {
    const tw::WindowManager manager; // as on a desktop: openbox frames and focuses the windows
    ASSERT_TRUE(manager.running());
    put_accounts({account("01", "First Community Bank", "10100000")});
    set_setting("DIGSIGN", "T");
    install_program("host_sigactiv", "UTILOBJ/SIGACTIV.EXE");
    int zombies_while_open = -1;
    const testing::Outcome outcome = run_by_user([&](pid_t sumbro) {
        // The list takes Enter at once; Alt+M opens the MICR window.
        picture(k_list, "sumbro_keys_list.png");
        keys(k_list, "Return");
        keys(k_account, "alt+m");
        // "MICR &check number" and "&Cancel", "MICR &account" and "Image &A...": the letters
        // move to the fields and press neither button.
        focus(k_micr);
        type("Main Office");
        tw::xdotool_keys("alt+c");
        type("C123");
        tw::xdotool_keys("alt+a");
        type("A456");
        tw::xdotool_keys("alt+r");
        type("011000015");
        picture(k_micr, "sumbro_keys_micr.png");
        tw::xdotool_keys("alt+o");
        gone(k_micr);

        // A G/L account not on file: the box, then the keyboard back on the G/L account.
        keys(k_account, "Tab Tab Tab Tab Tab Tab Tab");
        type("99999");
        tw::xdotool_keys("Tab");
        answer_box();
        type("10200");
        // Back into Last check used, and Alt+S saves from that digits-only field.
        keys(k_account, "shift+Tab");
        type("000777");
        picture(k_account, "sumbro_keys_account.png");
        tw::xdotool_keys("alt+s");
        gone(k_account);

        // The signature utility ends while the window stays: nothing of it is left.
        keys(k_list, "Return");
        keys(k_account, "alt+t");
        EXPECT_TRUE(eventually([&] { return std::filesystem::exists(work() / "SIGACTIV.LOG"); }));
        eventually([&] { return vuro::test::zombie_children(sumbro) == 0; });
        zombies_while_open = vuro::test::zombie_children(sumbro);

        // "&Statement" and "&Save" in the add-account window: Alt+S goes to the statement. A
        // save refused for its blank description leaves the keyboard on the account number.
        keys(k_account, "alt+g");
        keys(k_chooser, "alt+a");
        focus(k_add);
        type("40100");
        tw::xdotool_keys("Tab");
        click(k_add, 310, 276); // Save
        answer_box();
        focus(k_add);
        type("40200");
        tw::xdotool_keys("Tab");
        type("Test account");
        tw::xdotool_keys("alt+s");
        type("Balance sheet");
        picture(k_add, "sumbro_keys_add_account.png");
        const std::string saving = window_of(k_add);
        click(k_add, 310, 276);
        // Saved: a fresh window for the next account takes the place of this one.
        EXPECT_TRUE(eventually([&] {
            const std::string next = window_of(k_add);
            return !next.empty() && next != saving;
        }));
        keys(k_add, "Escape");
        keys(k_chooser, "Escape");
        keys(k_account, "alt+c");
        keys(k_list, "Escape");
    });
    EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
    EXPECT_EQ(zombies_while_open, 0);

    const std::vector<std::string> micr = read_file_records(kr::k_layout, "CSHKRN.DAT");
    ASSERT_EQ(micr.size(), 1u);
    EXPECT_EQ(records::trimmed(records::get_text(micr[0], kr::bank_line_1)), "Main Office");
    EXPECT_EQ(records::trimmed(records::get_text(micr[0], kr::micr_segment_1)), "C123");
    EXPECT_EQ(records::trimmed(records::get_text(micr[0], kr::micr_segment_3)), "A456");
    const std::string stored = *stored_account("01");
    EXPECT_EQ(records::get_text(stored, ca::gl_account), "10200000");
    EXPECT_EQ(records::get_text(stored, ca::last_check_used), "000777");
    EXPECT_EQ(records::trimmed(records::get_text(stored, ca::bank_name)), "First Community Bank");

    bool added = false;
    for (const std::string& chart : read_file_records(records::coafil::k_layout, "COAFIL.DAT")) {
        namespace co = records::coafil;
        const std::string_view number = records::get_text(chart, co::gl_account);
        EXPECT_NE(number, "40100000");
        if (number == "40200000") {
            added = true;
            EXPECT_EQ(records::trimmed(records::get_text(chart, co::account_description)),
                      "Test account");
            EXPECT_EQ(records::get_text(chart, co::statement_code), "B");
        }
    }
    EXPECT_TRUE(added);
}

} // namespace
} // namespace vuro::bank
