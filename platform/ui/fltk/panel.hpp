// A window of the window back end: the controls of a WindowSpec on real widgets. The user's
// keys, clicks and buttons end its wait as events; a script plays its steps on the same
// widgets through the same event handling (ScriptTarget).
#pragma once

#include "platform/ui/fltk/widgets.hpp"
#include "platform/ui/script/player.hpp"
#include "platform/ui/toolkit.hpp"

#include <FL/Enumerations.H>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

class Fl_Double_Window;
class Fl_Widget;
class Fl_Window;

namespace vuro::ui::fltk {

class PanelWindow;

// What the windows share: which one takes input now, the script if there is one.
class WindowSet {
  public:
    explicit WindowSet(std::shared_ptr<ScriptPlayer> player) : m_player(std::move(player)) {}
    ScriptPlayer* player() const { return m_player.get(); }
    // The only window that takes input now (null: none); modal boxes take it while shown.
    Fl_Window* input_window() const { return m_input; }
    void set_input_window(Fl_Window* window) { m_input = window; }
    void add(PanelWindow* window) { m_windows.push_back(window); }
    void remove(PanelWindow* window);
    PanelWindow* find(const Fl_Window* window) const;
    bool any_shown() const;

  private:
    std::shared_ptr<ScriptPlayer> m_player;
    Fl_Window* m_input = nullptr;
    std::vector<PanelWindow*> m_windows;
};

class PanelWindow final : public Window, public ScriptTarget, private ControlEvents {
  public:
    // The window keeps the set alive, so it may outlive the toolkit.
    PanelWindow(const WindowSpec& spec, std::shared_ptr<WindowSet> set);
    ~PanelWindow() override;

    Fl_Window& fl_window();
    // Takes an event FLTK delivers to this window while it takes input; what FLTK would do
    // with it is done through Fl::handle_.
    int handle_input(int event);
    // Gives the keyboard back to the control with the cursor.
    void take_keyboard() { focus_cursor(); }

    // Window
    const WindowSpec& spec() const override { return m_spec; }
    void set_text(std::string_view id, std::string_view text) override;
    std::string text(std::string_view id) const override;
    void set_checked(std::string_view id, bool on) override;
    bool checked(std::string_view id) const override;
    void set_rows(std::string_view id, std::vector<Row> rows) override;
    void set_column_visible(std::string_view id, std::size_t column, bool visible) override;
    void set_rows_cursor(std::string_view id, std::optional<std::size_t> cursor_row,
                         std::optional<std::size_t> selected_row) override;
    std::optional<std::size_t> cursor_row(std::string_view id) const override;
    std::optional<std::size_t> selected_row(std::string_view id) const override;
    void set_image(std::string_view id, std::optional<Image> image) override;
    void set_visible(std::string_view id, bool visible) override;
    void set_enabled(std::string_view id, bool enabled) override;
    void set_protected(std::string_view id, bool protect) override;
    void set_cursor(std::string_view id) override;
    std::string cursor() const override { return m_cursor; }
    void move(int x, int y) override;
    void set_title(std::string_view title) override;
    void set_busy(bool busy) override;
    Event wait() override;
    bool snapshot(const std::filesystem::path& file) override;
    void close() override;

    // ScriptTarget
    const WindowSpec& target_spec() const override { return m_spec; }
    ControlState state(const ControlSpec& control) const override;
    std::string cursor_control() const override { return m_cursor; }
    std::optional<std::string> selected_answer(const ControlSpec& control) const override;
    bool type(const ControlSpec& control, std::string_view text) override;
    std::optional<Event> tick(const ControlSpec& control, bool on) override;
    bool select(const ControlSpec& control, std::size_t row) override;
    Event key(Key key) override;
    Event click(const ControlSpec& control) override;
    Event press(const ControlSpec& control) override;
    Event close_by_user() override;
    Event finish(const ControlSpec& control, std::string_view value) override;
    bool snap(const std::filesystem::path& file) override;

  private:
    struct Flags {
        bool visible = true;
        bool enabled = true;
        bool protect = false;
    };

    // ControlEvents: the widgets' own events while the user works in the window.
    void button_pressed(const ControlSpec& control) override;
    void check_clicked(const ControlSpec& control) override;
    void row_chosen(const ControlSpec& control) override;
    void finished(const ControlSpec& control, std::string value) override;

    // Ends the wait with the event; one that comes between waits is dropped, but a key that
    // ends a wait is kept for the next one.
    void end(const Event& event);
    static void closed_by_user(Fl_Widget* widget, void* data);
    Event checked_event(const ControlSpec& control);
    Control* find(std::string_view id) const;
    Control* control_of(const Fl_Widget* widget) const;
    bool can_take(const ControlSpec& control) const;
    // The flags of the control and of every group it sits in, together.
    Flags combined_flags(const ControlSpec& control) const;
    // Shows, hides, protects the widgets as the flags of each control and its groups say.
    void apply_states();
    void focus_cursor();
    void refuse_typing();
    static void end_flash(void* data);
    // After a click: the cursor follows the keyboard focus into a control that takes it.
    void follow_focus();
    bool filtered_out(const Control& control) const;

    WindowSpec m_spec;
    std::shared_ptr<WindowSet> m_set;
    std::unique_ptr<Fl_Double_Window> m_window;
    std::map<std::string, std::unique_ptr<Control>, std::less<>> m_controls;
    std::map<std::string, Flags, std::less<>> m_flags;
    std::string m_cursor;
    bool m_waiting = false;
    std::optional<Event> m_event;
    std::deque<Key> m_deferred_keys;
    struct Flash {
        Fl_Widget* field;
        Fl_Color colour; // its own ground, put back
    };
    std::optional<Flash> m_flashed;
};

} // namespace vuro::ui::fltk
