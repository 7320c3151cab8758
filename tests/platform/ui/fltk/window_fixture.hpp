// What the tests of real windows share: the window toolkit on the test's own display, the
// sample windows (every control kind, the installer's kinds, an embedded list), PNG pictures
// read back, and xdotool runs.
#pragma once

#include "platform/ui/toolkit.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vuro::ui::test_window {

// The toolkit that VURO_UI=window gives on the display of the test (with_xvfb's); with a
// script and a transcript when given.
std::unique_ptr<Toolkit> window_toolkit(const std::optional<std::string>& script = {},
                                        const std::optional<std::string>& transcript = {});
// The toolkit of the script back end, for the same script.
std::unique_ptr<Toolkit> script_toolkit(const std::string& script, const std::string& transcript);

// build/screens/NAME, where pictures are left for a person to look at.
std::filesystem::path screen_file(const std::string& name);

inline constexpr Colour k_ground{236, 233, 216};
inline constexpr Colour k_ink_1{200, 20, 40}; // the two colours of the signature picture
inline constexpr Colour k_ink_2{20, 40, 200};

// A two-colour BMP (left half, right half) of the size.
void write_two_colour_bmp(const std::filesystem::path& file, int width, int height);

// Panels as a bank program would have them: every control kind of the panel files.
WindowSpec bank_window();
void fill_bank_window(Window& window, const std::filesystem::path& bitmap);
// The bank window opened and filled, its signature a two-colour picture written into the
// folder first.
OpenResult open_filled_bank_window(Toolkit& toolkit, const std::filesystem::path& folder);
// The installer's kinds: word-wrapped labels, a multi-line edit, a read-only text.
WindowSpec installer_window();
// An embedded list with its buttons and a preview.
WindowSpec chooser_window();
std::vector<Row> chooser_rows();

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Colour at(int x, int y) const;
    // Pixels of the rectangle that are (or are not) of the colour.
    int count(const Rect& area, const Colour& colour) const;
    int count_other(const Rect& area, const Colour& colour) const;
};
std::optional<Picture> read_png(const std::filesystem::path& file);

// The picture of the shown top-level window of that title, read through a connection of our
// own, once it is drawn and settled; nullopt when none shows up within ten seconds.
struct Grabbed {
    unsigned long id = 0; // the X window
    Picture picture;
};
std::optional<Grabbed> grab_window(const std::string& title);
// Likewise the shown top-level window of that size (windows that share a title).
std::optional<Grabbed> grab_window(int width, int height);
// The smallest and largest size that the window manager is told the X window takes (nullopt
// when it is told neither), and the decorations it is asked for.
struct SizeHints {
    int min_w = 0, min_h = 0, max_w = 0, max_h = 0;
    long decorations = -1; // the decorations asked for (_MOTIF_WM_HINTS), -1 for none
};
std::optional<SizeHints> size_hints(unsigned long window);
// openbox on the test's display while the object lives (stopped by its pid), for what a window
// manager makes of the windows.
class WindowManager {
  public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool running() const { return m_running; }

  private:
    int m_pid = -1;
    bool m_running = false;
};
// A shown top-level window of that title as the window manager took it, once its frame is drawn
// and settled; nullopt when none shows up within ten seconds.
struct Managed {
    unsigned long client = 0;
    // The client's _MOTIF_WM_HINTS: the functions and decorations it asks for (-1 for none).
    long functions = -1, decorations = -1;
    // What the window manager lets the user do (_NET_WM_ALLOWED_ACTIONS, without the leading
    // "_NET_WM_ACTION_"), blank-separated, in its order.
    std::string allowed_actions;
    Picture frame; // the window with the title bar that the window manager draws
};
std::optional<Managed> managed_window(const std::string& title);
// The place of a shown window that the window manager does not manage (a tooltip), nullopt
// when none shows up within five seconds.
std::optional<Rect> shown_popup();

// Runs xdotool with the arguments and waits for it; its exit status.
int xdotool(const std::vector<std::string>& arguments);
// Types the keys (xdotool key names, blank-separated) to the window with the keyboard.
int xdotool_keys(const std::string& keys);
// Starts xdotool without waiting; its pid.
int start_xdotool(const std::vector<std::string>& arguments);
int wait_xdotool(int pid);

} // namespace vuro::ui::test_window
