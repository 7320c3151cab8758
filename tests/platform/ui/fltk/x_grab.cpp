// Pictures and size hints of top-level windows read straight from the X server, for what the
// toolkit offers no view of (message boxes, what the window manager is told).
#include "tests/platform/ui/fltk/window_fixture.hpp"

#include "platform/runtime/spawn.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace vuro::ui::test_window {

namespace {

// The shown window whose title and attributes match, at or below the children of `under` to
// the depth (a window manager puts its frame between the root and the program's window), or 0.
using Match = std::function<bool(const std::string& title, const XWindowAttributes& attributes)>;
::Window find_shown(Display* display, ::Window under, const Match& matches,
                    XWindowAttributes& attributes, int depth = 3) {
    ::Window root = 0, parent = 0, *children = nullptr, found = 0;
    // A failed query ends this branch with 0, the same answer as no match, so one window that
    // cannot be queried does not stop the search among its siblings.
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    // The scan ends at the first match, at any level, so `attributes`, which all levels of the
    // recursion share, still describes the window returned. With a result of 0 it may hold the
    // values of a window that did not match, or none, so callers test the result before they use
    // it.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        // A window without a name is never put to `matches`, not even when the match is by size,
        // but its children are still searched below.
        if (XFetchName(display, children[i], &name) && name) {
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && matches(name, attributes))
                found = children[i];
            XFree(name);
        }
        // With the default depth of 3 the search covers the root's children (3), their children
        // (2) and the children of those (1), then goes no deeper.
        if (!found && depth > 1)
            found = find_shown(display, children[i], matches, attributes, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<Picture> read_picture(Display* display, ::Window window,
                                    const XWindowAttributes& attributes) {
    // The server refuses this request with an error when the window is not viewable or the
    // rectangle reaches outside the screen, so callers pass a window they have just found
    // viewable, with its own attributes.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Picture out{attributes.width, attributes.height, {}};
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            // Takes the pixel as 0xRRGGBB. For 0x336699 the shifts give 0x33, 0x3366 and 0x336699,
            // and the casts keep the lowest byte of each: 0x33, 0x66, 0x99.
            out.rgb.insert(out.rgb.end(), {static_cast<std::uint8_t>(pixel >> 16),
                                           static_cast<std::uint8_t>(pixel >> 8),
                                           static_cast<std::uint8_t>(pixel)});
        }
    XDestroyImage(image);
    return out;
}

// The 32-bit items of the window's property, nullopt when it has none.
std::optional<std::vector<long>> property_items(Display* display, ::Window window,
                                                const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::vector<long>> out;
    // A window that lacks the property still gives Success, with format 0 and no data, so the two
    // tests after the call are what tell it apart. The length of 64 counts 32-bit units: items
    // past the 64th are not read.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands over items of format 32 as an array of `long`, even where `long` has 64 bits.
        // Reading them as 32-bit integers would give wrong values there.
        const long* items = reinterpret_cast<const long*>(data);
        out.emplace(items, items + count);
    }
    if (data)
        XFree(data);
    return out;
}

// The client window of that title at or below the window, or 0.
::Window client_below(Display* display, ::Window window, const std::string& title, int depth) {
    // The window itself is tested before its children. Unlike `find_shown`, this does not ask
    // whether the window is mapped, which `managed_window` tests later on the frame.
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        // The comparison is kept in a variable because the name has to be freed on both ways out.
        bool match = title == name;
        XFree(name);
        if (match)
            return window;
    }
    ::Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    // Depth 0 still tests the name but opens no children, so a call on the root with depth 3
    // reaches the same three levels as `find_shown` does, plus the root itself.
    if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            found = client_below(display, children[i], title, depth - 1);
    if (children)
        XFree(children);
    return found;
}

// The top-level ancestor of the window: the frame that a window manager put around it.
::Window frame_of(Display* display, ::Window window) {
    // Climbs one parent at a time until the next step would be the root. A window that sits
    // directly on the root is returned unchanged, which is how `managed_window` sees that it has
    // no frame yet.
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

// Compares each byte with the same channel of the first pixel: byte 7 is a green value and is held
// against byte 7 % 3 = 1. A picture of one pixel or none counts as uniform.
bool uniform(const Picture& picture) {
    for (std::size_t i = 3; i < picture.rgb.size(); ++i)
        if (picture.rgb[i] != picture.rgb[i % 3])
            return false;
    return true;
}

// What `read` gives once two reads 100 ms apart agree (`same`), within 10 s: a window is
// mapped before the toolkit has drawn it, and a slow machine (a sanitizer build under load) can
// take a while. A read that finds nothing yet gives nullopt.
template <class T, class Read, class Same>
std::optional<T> settled(Display* display, Read read, Same same) {
    std::optional<T> previous;
    // The first read has nothing to be compared with, so a result comes at the second attempt at
    // the earliest.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::optional<T> now = read(display);
        if (now && previous && same(*previous, *now))
            return now;
        // An empty read is stored too, so a window that vanishes in between has to give two equal
        // reads in a row again.
        previous = std::move(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

// Runs `body` on a connection to the display, or gives nullopt when none opens.
template <class Body> auto with_display(Body body) -> decltype(body(nullptr)) {
    // The null argument takes the display from the DISPLAY environment variable. The
    // `body(nullptr)` in the return type is never run; it only names the type, which must be an
    // optional for the `nullopt` below to convert.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    auto result = body(display);
    XCloseDisplay(display);
    return result;
}

bool same_picture(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The picture of the shown window that matches, once it has content and holds still.
std::optional<Grabbed> grab_matching(const Match& matches) {
    return with_display([&](Display* display) {
        auto read = [&](Display* d) -> std::optional<Grabbed> {
            XWindowAttributes attributes;
            const ::Window window = find_shown(d, DefaultRootWindow(d), matches, attributes);
            std::optional<Picture> picture =
                window ? read_picture(d, window, attributes) : std::nullopt;
            // One plain colour is taken for a window that is mapped but not yet drawn, so it
            // counts as no read. A window that really is one colour therefore gives nothing once
            // the 10 s are over.
            if (!picture || uniform(*picture))
                return std::nullopt;
            return Grabbed{window, std::move(*picture)};
        };
        return settled<Grabbed>(display, read, [](const Grabbed& a, const Grabbed& b) {
            return same_picture(a.picture, b.picture);
        });
    });
}

} // namespace

std::optional<Grabbed> grab_window(const std::string& title) {
    return grab_matching(
        [&](const std::string& name, const XWindowAttributes&) { return name == title; });
}

std::optional<Grabbed> grab_window(int width, int height) {
    // The width and height are those of the window without its X border. The match goes by size
    // alone, so the first titled window of that size wins.
    return grab_matching([&](const std::string&, const XWindowAttributes& attributes) {
        return attributes.width == width && attributes.height == height;
    });
}

WindowManager::WindowManager() {
    runtime::SpawnOptions options;
    options.search_path = true;
    options.output = "/dev/null";
    options.error = "/dev/null";
    m_pid = runtime::spawn("openbox", {"--sm-disable"}, options).pid;
    // No connection is opened when the spawn gave no process, and the null display then skips the
    // whole loop.
    Display* display = m_pid > 0 ? XOpenDisplay(nullptr) : nullptr;
    // A window manager that follows the EWMH standard sets this property on the root window when
    // it takes over, so its presence ends the wait. 200 attempts 50 ms apart allow it about 10 s.
    for (int attempt = 0; display && attempt < 200 && !m_running; ++attempt) {
        m_running = property_items(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")
                        .has_value();
        if (!m_running)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (display)
        XCloseDisplay(display);
}

WindowManager::~WindowManager() {
    // The test matters to `kill`: a pid of 0 would signal the test's own process group, and -1
    // every process it may signal. The signal comes before the wait because a window manager does
    // not end by itself.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        runtime::wait_for(m_pid);
    }
}

std::optional<Managed> managed_window(const std::string& title) {
    auto read = [&](Display* display) -> std::optional<Managed> {
        const ::Window client = client_below(display, DefaultRootWindow(display), title, 3);
        // The window manager writes this property on windows it manages, so a client without it
        // has not been taken over yet and the read counts as empty.
        std::optional<std::vector<long>> actions =
            client ? property_items(display, client, "_NET_WM_ALLOWED_ACTIONS") : std::nullopt;
        const ::Window frame = client ? frame_of(display, client) : 0;
        XWindowAttributes attributes;
        // The order of the tests matters: without a client there are no actions, so the condition
        // ends before it asks for the attributes of window 0.
        if (!actions || frame == client || !XGetWindowAttributes(display, frame, &attributes) ||
            attributes.map_state != IsViewable)
            return std::nullopt;
        std::optional<Picture> picture = read_picture(display, frame, attributes);
        if (!picture || uniform(*picture))
            return std::nullopt;
        Managed now{client, -1, -1, "", std::move(*picture)};
        if (auto motif = property_items(display, client, "_MOTIF_WM_HINTS");
            motif && motif->size() >= 3) {
            // The first item is a set of flags that says which of the others count: bit 1 for the
            // functions, bit 2 for the decorations. Items 2, 0, 1 thus give decorations 1 and
            // leave functions at -1, meaning not told.
            now.functions = ((*motif)[0] & 1) ? (*motif)[1] : -1;
            now.decorations = ((*motif)[0] & 2) ? (*motif)[2] : -1;
        }
        for (long action : *actions) {
            char* name = XGetAtomName(display, static_cast<Atom>(action));
            std::string text = name ? name : "";
            if (name)
                XFree(name);
            // The prefix has 15 characters, so "_NET_WM_ACTION_MOVE" becomes "MOVE". The names are
            // joined with single spaces in the order of the property.
            if (text.starts_with("_NET_WM_ACTION_"))
                text.erase(0, 15);
            now.allowed_actions += (now.allowed_actions.empty() ? "" : " ") + text;
        }
        return now;
    };
    return with_display([&](Display* display) {
        return settled<Managed>(display, read, [](const Managed& a, const Managed& b) {
            return a.allowed_actions == b.allowed_actions && same_picture(a.frame, b.frame);
        });
    });
}

std::optional<Rect> shown_popup() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<Rect> found;
    // Waits up to about 5 s and takes the first popup seen, without waiting for it to hold still,
    // since only its place and size are wanted.
    for (int attempt = 0; attempt < 100 && !found; ++attempt) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // The result needs no test: after a failure the count is still 0 and the list null, so the
        // attempt finds nothing and the next one follows.
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            // A window with `override_redirect` set is left alone by the window manager and gets
            // no frame, so looking at the root's direct children is enough, and its x and y are
            // already screen positions.
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.override_redirect)
                found = Rect{attributes.x, attributes.y, attributes.width, attributes.height};
        }
        if (children)
            XFree(children);
        if (!found)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return found;
}

std::optional<SizeHints> size_hints(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    XSizeHints hints{};
    long supplied = 0;
    std::optional<SizeHints> out;
    // Both limits must be set, or there is no result at all and the decorations are not looked at
    // either.
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize) &&
        (hints.flags & PMaxSize))
        out = SizeHints{hints.min_width, hints.min_height, hints.max_width, hints.max_height};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (out &&
        XGetWindowProperty(display, window, motif, 0, 5, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count >= 3) {
        const long* words = reinterpret_cast<const long*>(data);
        // The third item counts only when bit 2 of the flags is set; otherwise `decorations` keeps
        // the value it has by default.
        if (words[0] & 2)
            out->decorations = words[2];
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return out;
}

} // namespace vuro::ui::test_window
