// Pictures and size hints of top-level windows read straight from the X server, for what the
// toolkit offers no view of (message boxes, what the window manager is told).
#include "tests/platform_window/window_fixture.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace vuro::ui::test_window {

// Looks up to 100 times, 50 ms apart, so a window has about five seconds to appear after the
// action that opens it. The title must match exactly, and just the direct children of the root are
// searched. Without a display, or when the time is up, the result is empty.
std::optional<Grabbed> grab_window(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<Grabbed> grabbed;
    for (int attempt = 0; attempt < 100 && !grabbed; ++attempt) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !grabbed; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            // Windows without a name are common among the root's children and are passed over.
            if (!XFetchName(display, children[i], &name) || !name)
                continue;
            // The order matters: the attributes are read only after the call that fills them
            // succeeded. The window must be viewable, because XGetImage on an unmapped one is an X
            // error, not just a null result.
            const bool found = title == name &&
                               XGetWindowAttributes(display, children[i], &attributes) &&
                               attributes.map_state == IsViewable;
            XFree(name);
            if (!found)
                continue;
            XImage* image =
                XGetImage(display, children[i], 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
            if (!image)
                continue;
            Grabbed out{children[i], {attributes.width, attributes.height, {}}};
            for (int y = 0; y < attributes.height; ++y)
                for (int x = 0; x < attributes.width; ++x) {
                    // Expects red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts
                    // drop the higher bits. 0x1E468C gives 30, 70, 140.
                    unsigned long pixel = XGetPixel(image, x, y);
                    out.picture.rgb.insert(out.picture.rgb.end(),
                                           {static_cast<std::uint8_t>(pixel >> 16),
                                            static_cast<std::uint8_t>(pixel >> 8),
                                            static_cast<std::uint8_t>(pixel)});
                }
            XDestroyImage(image);
            // Filling this ends both loops through their conditions, after the child list is
            // freed.
            grabbed = std::move(out);
        }
        if (children)
            XFree(children);
        if (!grabbed)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return grabbed;
}

// Opens a connection of its own, which works because window ids hold for the whole server.
std::optional<SizeHints> size_hints(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    XSizeHints hints{};
    long supplied = 0;
    std::optional<SizeHints> out;
    // A limit has meaning only when its flag is set, so a window that gives just one of the two
    // sizes yields an empty result.
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize) &&
        (hints.flags & PMaxSize))
        out = SizeHints{hints.min_width, hints.min_height, hints.max_width, hints.max_height};
    XCloseDisplay(display);
    return out;
}

} // namespace vuro::ui::test_window
