#include "platform/ui/fltk/fixed_size.hpp"

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace vuro::ui::fltk {

void show_fixed_size(Fl_Window& window) {
    window.size_range(window.w(), window.h(), window.w(), window.h());
    window.show();
    // The hints name what the window has (window managers read "all but" lists unevenly).
    constexpr long k_functions = 1L << 0, k_decorations = 1L << 1;
    constexpr long k_move = 1L << 2, k_minimize = 1L << 3, k_close = 1L << 5;
    constexpr long k_border = 1L << 1, k_title = 1L << 3, k_menu = 1L << 4,
                   k_minimize_button = 1L << 5;
    const long hints[5] = {k_functions | k_decorations, k_move | k_minimize | k_close,
                           k_border | k_title | k_menu | k_minimize_button, 0, 0};
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

} // namespace vuro::ui::fltk
