// The window back end: FLTK on the display that DISPLAY names.
#include "platform/ui/fltk/toolkit.hpp"

#include "platform/ui/fltk/box.hpp"
#include "platform/ui/fltk/panel.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace vuro::ui {

namespace {

using fltk::BoxWindow;
using fltk::PanelWindow;
using fltk::WindowSet;

// FLTK calls one dispatch function for every event; it reaches the toolkit through this.
WindowSet* g_windows = nullptr;

bool is_input_event(int event) {
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_PASTE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
    case FL_CLOSE:
        return true;
    default:
        return false;
    }
}

bool is_key_event(int event) {
    return event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT || event == FL_PASTE;
}

// Only the window of the current wait (or the box shown) takes input; the other windows of
// the run stay shown and let nothing in, and the waiting window keeps the keyboard: keys typed
// while another of ours has the focus go to it, and a click on another brings it back to the
// front. Windows that are none of ours (a drop-down list's menu) take their input as FLTK
// gives it.
int dispatch(int event, Fl_Window* window) {
    if (!g_windows || !window || !is_input_event(event))
        return Fl::handle_(event, window);
    PanelWindow* panel = g_windows->find(window);
    Fl_Window* waiting = g_windows->input_window();
    if (window == waiting)
        return panel ? panel->handle_input(event) : Fl::handle_(event, window);
    if (!panel)
        return Fl::handle_(event, window);
    if (waiting && event == FL_PUSH)
        waiting->show(); // raises it
    if (waiting && is_key_event(event)) {
        if (PanelWindow* waiting_panel = g_windows->find(waiting))
            waiting_panel->take_keyboard();
        return dispatch(event, waiting);
    }
    return 0;
}

class WindowToolkit final : public Toolkit {
  public:
    explicit WindowToolkit(std::shared_ptr<ScriptPlayer> player)
        : m_windows(std::make_shared<WindowSet>(std::move(player))) {
        g_windows = m_windows.get();
        Fl::event_dispatch(&dispatch);
    }
    ~WindowToolkit() override {
        Fl::event_dispatch(nullptr);
        g_windows = nullptr;
    }

    std::string_view name() const override { return "window"; }

    OpenResult open(const WindowSpec& spec) override {
        return {std::make_unique<PanelWindow>(spec, m_windows), {}};
    }

    int show_box(const BoxSpec& box) override {
        BoxWindow shown(box);
        Fl_Window* before = m_windows->input_window();
        int answer = 0;
        if (ScriptPlayer* player = m_windows->player()) {
            answer = shown.answer_with(player->play_box(box));
        } else {
            m_windows->set_input_window(&shown.window());
            answer = shown.run();
        }
        m_windows->set_input_window(before);
        return answer;
    }

    void process_pending() override { Fl::check(); }

    ScreenSize screen() const override { return {Fl::w(), Fl::h()}; }
    bool script_failed() const override {
        return m_windows->player() && m_windows->player()->failed();
    }

  private:
    std::shared_ptr<WindowSet> m_windows;
};

} // namespace

WindowToolkitResult open_window_toolkit(const std::string& display_name,
                                        std::optional<Script> script,
                                        const std::optional<std::filesystem::path>& transcript,
                                        std::ostream& errors) {
    // FLTK ends the process when it cannot open a display, so the display is opened here.
    if (!fl_display) {
        if (display_name.empty())
            return {nullptr, "DISPLAY names no display"};
        Display* display = XOpenDisplay(display_name.c_str());
        if (!display)
            return {nullptr, "the display \"" + display_name + "\" does not open"};
        fl_open_display(display);
        Fl::scheme("gtk+");
    }
    std::shared_ptr<ScriptPlayer> player;
    if (script)
        player = std::make_shared<ScriptPlayer>(std::move(*script), transcript, errors);
    return {std::make_unique<WindowToolkit>(std::move(player)), {}};
}

} // namespace vuro::ui
