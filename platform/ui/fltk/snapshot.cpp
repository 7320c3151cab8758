/*
 * Brings a shown window's drawing up to date on the X server, then reads its pixels back and
 * writes them as a PNG.
 */
#include "platform/ui/fltk/snapshot.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <stb/stb_image_write.h>

#include <memory>
#include <system_error>

namespace vuro::ui::fltk {

void settle(Fl_Window& window) {
    if (!window.shown())
        return;
    window.wait_for_expose();
    Fl::check();
    window.redraw();
    Fl::flush();
    // Flushing only sends the drawing; XSync blocks until the server has carried it out, so the
    // pixels read afterwards are the finished ones.
    XSync(fl_display, False);
    Fl::check();
}

bool write_snapshot(Fl_Window& window, const std::filesystem::path& file) {
    if (!window.shown())
        return false;
    settle(window);
    window.make_current();
    std::unique_ptr<uchar[]> pixels(fl_read_image(nullptr, 0, 0, window.w(), window.h()));
    if (!pixels)
        return false;
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    return stbi_write_png(file.c_str(), window.w(), window.h(), 3, pixels.get(), window.w() * 3) !=
           0;
}

} // namespace vuro::ui::fltk
