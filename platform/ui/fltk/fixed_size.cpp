#include "platform/ui/fltk/fixed_size.hpp"

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace vuro::ui::fltk {

void show_fixed_size(Fl_Window& window, bool minimisable) {
    window.size_range(window.w(), window.h(), window.w(), window.h());
    // FLTK maps the window with hints of its own (all but resize and maximise), and a window
    // manager reads the hints once, when it takes the window: the server is held until these
    // replace FLTK's, so that the window manager, which reads them only after, sees these.
    fl_open_display();
    XGrabServer(fl_display);
    window.show();
    // The hints name what the window has (window managers read "all but" lists unevenly).
    constexpr long k_functions = 1L << 0, k_decorations = 1L << 1;
    constexpr long k_move = 1L << 2, k_minimise = 1L << 3, k_close = 1L << 5;
    constexpr long k_border = 1L << 1, k_title = 1L << 3, k_menu = 1L << 4,
                   k_minimise_button = 1L << 5;
    const long hints[5] = {
        k_functions | k_decorations, k_move | k_close | (minimisable ? k_minimise : 0),
        k_border | k_title | k_menu | (minimisable ? k_minimise_button : 0), 0, 0};
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XUngrabServer(fl_display);
    XFlush(fl_display);
}

} // namespace vuro::ui::fltk
