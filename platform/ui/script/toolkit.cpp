/*
 * Implements windows that exist only in memory and a toolkit that opens them, so a program's
 * window code can run without a display. The program's calls change a stored value per control;
 * when it waits, the window hands itself to the script player, which reads those values and
 * changes them through the ScriptTarget methods until an event ends the wait. Windows and boxes of
 * one toolkit share one player, so the script's position and the transcript carry on from one
 * window to the next.
 */
#include "platform/ui/script/toolkit.hpp"

#include "platform/ui/colour_button/button.hpp"
#include "platform/ui/script/player.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace vuro::ui {

namespace {

// Holds one control's state whatever its kind, so a field that does not apply to the kind just
// keeps its default. `cursor_row` and `selected_row` count from 0 and, when set, are below
// rows.size(); selected_answer indexes by that without a check of its own.
struct ControlValue {
    std::string text;
    bool checked = false;
    std::vector<Row> rows;
    std::optional<std::size_t> cursor_row;
    std::optional<std::size_t> selected_row;
    std::optional<Image> image;
    bool visible = true;
    bool enabled = true;
    bool protect = false;
};

// A window held in memory: what a program sets is what the script sees.
class ScriptWindow final : public Window, public ScriptTarget {
  public:
    ScriptWindow(const WindowSpec& spec, std::shared_ptr<ScriptPlayer> player)
        : m_spec(spec), m_player(std::move(player)) {
        // Each control needs its entry before the cursor is placed: can_take goes through state,
        // which looks up the control and its groups with `at` and would throw for a missing one.
        for (const ControlSpec& control : m_spec.controls)
            m_values[control.id].text = control.text;
        // Starting from no control gives the first one in the spec's order that takes the cursor
        // and input. If there is none, the cursor stays the empty string.
        m_cursor = next_in_tab_order(m_spec, {}, true,
                                     [this](const ControlSpec& c) { return can_take(c); });
    }

    const WindowSpec& spec() const override { return m_spec; }

    void set_text(std::string_view id, std::string_view text) override {
        // An id the window does not have is ignored, as in the other setters; the getters answer
        // it with an empty, false or absent value.
        if (ControlValue* value = find(id))
            value->text = text;
    }
    std::string text(std::string_view id) const override {
        const ControlValue* value = find(id);
        return value ? value->text : std::string();
    }
    void set_checked(std::string_view id, bool on) override {
        if (ControlValue* value = find(id))
            value->checked = on;
    }
    bool checked(std::string_view id) const override {
        const ControlValue* value = find(id);
        return value && value->checked;
    }
    void set_rows(std::string_view id, std::vector<Row> rows) override {
        if (ControlValue* value = find(id)) {
            value->rows = std::move(rows);
            // The old positions may lie beyond the new rows, so both are dropped; a program that
            // wants a row selected sets it after the rows.
            value->cursor_row.reset();
            value->selected_row.reset();
        }
    }
    // A script sees a grid's rows, not how wide its columns are drawn.
    void set_column_visible(std::string_view, std::size_t, bool) override {}
    void set_rows_cursor(std::string_view id, std::optional<std::size_t> cursor_row,
                         std::optional<std::size_t> selected_row) override {
        ControlValue* value = find(id);
        if (!value)
            return;
        // A row outside the list becomes no row instead of the nearest one: with 3 rows, 2 is kept
        // and 3 gives nullopt. This keeps the stored positions valid as indexes.
        auto in_range = [&](std::optional<std::size_t> row) {
            return row && *row < value->rows.size() ? row : std::nullopt;
        };
        value->cursor_row = in_range(cursor_row);
        value->selected_row = in_range(selected_row);
    }
    std::optional<std::size_t> cursor_row(std::string_view id) const override {
        const ControlValue* value = find(id);
        return value ? value->cursor_row : std::nullopt;
    }
    std::optional<std::size_t> selected_row(std::string_view id) const override {
        const ControlValue* value = find(id);
        return value ? value->selected_row : std::nullopt;
    }
    void set_image(std::string_view id, std::optional<Image> image) override {
        if (ControlValue* value = find(id))
            value->image = std::move(image);
    }
    void set_visible(std::string_view id, bool visible) override {
        if (ControlValue* value = find(id))
            value->visible = visible;
    }
    void set_enabled(std::string_view id, bool enabled) override {
        if (ControlValue* value = find(id))
            value->enabled = enabled;
    }
    void set_protected(std::string_view id, bool protect) override {
        if (ControlValue* value = find(id))
            value->protect = protect;
    }
    void set_cursor(std::string_view id) override {
        if (find(id))
            m_cursor = id;
    }
    std::string cursor() const override { return m_cursor; }
    void move(int, int) override {}
    void set_title(std::string_view title) override { m_spec.title = title; }
    void set_busy(bool) override {}
    // Control passes to the script here, and the program goes on with the event the player
    // returns.
    Event wait() override { return m_player->play_wait(*this); }
    bool snapshot(const std::filesystem::path& file) override { return snap(file); }
    void close() override {}

    // ScriptTarget
    const WindowSpec& target_spec() const override { return m_spec; }
    // A control takes over the limits of its groups: it is visible only if it and each group above
    // it are, and it is protected if any of them is protected or disabled. So hiding a group hides
    // its members without touching their own flags, and showing it again brings back what each
    // had.
    ControlState state(const ControlSpec& control) const override {
        const ControlValue& value = m_values.at(control.id);
        ControlState out{shown_value(control, value), true, false};
        // Climbs from the control through its group, that group's group and so on, until a control
        // has no group or names one that is not in the spec.
        for (const ControlSpec* at = &control; at;
             at = at->group.empty() ? nullptr : find_control_by_id(at->group)) {
            const ControlValue& own = m_values.at(at->id);
            out.visible = out.visible && own.visible;
            out.protect = out.protect || own.protect || !own.enabled;
        }
        return out;
    }
    std::string cursor_control() const override { return m_cursor; }
    bool type(const ControlSpec& control, std::string_view text) override {
        m_values[control.id].text = text;
        m_cursor = control.id;
        return true;
    }
    std::optional<Event> tick(const ControlSpec& control, bool on) override {
        m_values[control.id].checked = on;
        m_cursor = control.id;
        // Only a check box that reports clicks ends the wait; otherwise the new value is stored
        // and the script goes on with its next step.
        if (!control.reports_clicks)
            return std::nullopt;
        return Event{EventKind::check_clicked, Key::enter, control.id, m_cursor, {}, {}};
    }
    bool select(const ControlSpec& control, std::size_t row) override {
        ControlValue& value = m_values[control.id];
        // Script rows count from 1 and stored rows from 0, so with 3 rows 1 to 3 become 0 to 2.
        // Refusing 0 first keeps `row - 1` from wrapping. A refused row leaves selection and
        // cursor as they were.
        if (row == 0 || row > value.rows.size())
            return false;
        value.cursor_row = value.selected_row = row - 1;
        m_cursor = control.id;
        return true;
    }
    std::optional<std::string> selected_answer(const ControlSpec& control) const override {
        const ControlValue& value = m_values.at(control.id);
        if (!value.selected_row)
            return std::nullopt;
        return value.rows[*value.selected_row].value;
    }
    // key_event gets m_cursor by reference and moves it itself on Tab and ShiftTab.
    Event key(Key key) override {
        return key_event(
            m_spec, m_cursor, key, [this](const ControlSpec& c) { return can_take(c); },
            [this](const ControlSpec& c) { return selected_answer(c); });
    }
    Event click(const ControlSpec& control) override {
        // The event is built before m_cursor changes, because it must carry the old cursor as the
        // control left.
        Event event{EventKind::cursor_moved, Key::enter, control.id, control.id, m_cursor, {}};
        m_cursor = control.id;
        return event;
    }
    // The cursor stays where it was, so the event can name one control as pressed and another as
    // holding the cursor.
    Event press(const ControlSpec& control) override {
        return Event{EventKind::button, Key::enter, control.id, m_cursor, {}, {}};
    }
    Event close_by_user() override {
        return Event{EventKind::closed, Key::enter, {}, m_cursor, {}, {}};
    }
    Event finish(const ControlSpec& control, std::string_view value) override {
        return Event{EventKind::finished, Key::enter, control.id, m_cursor, {}, std::string(value)};
    }
    // Without a display the picture is the controls as the transcript has them.
    bool snap(const std::filesystem::path& file) override {
        nlohmann::json controls = nlohmann::json::object();
        // Takes the values as state gives them; whether a control is visible or protected is not
        // written.
        for (const ControlSpec& control : m_spec.controls)
            controls[control.id] = state(control).value;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // With the replace handler, bytes that are not valid UTF-8 are written as the replacement
        // character; the default handler would throw on them.
        out << nlohmann::json{{"window", m_spec.name}, {"controls", controls}}.dump(
                   2, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
        return static_cast<bool>(out);
    }

  private:
    ControlValue* find(std::string_view id) {
        auto it = m_values.find(std::string(id));
        return it == m_values.end() ? nullptr : &it->second;
    }
    const ControlValue* find(std::string_view id) const {
        auto it = m_values.find(std::string(id));
        return it == m_values.end() ? nullptr : &it->second;
    }
    const ControlSpec* find_control_by_id(std::string_view id) const {
        for (const ControlSpec& control : m_spec.controls)
            if (control.id == id)
                return &control;
        return nullptr;
    }
    // The test the shared cursor and key functions get from this window; whether the kind of
    // control takes the cursor at all is their own check.
    bool can_take(const ControlSpec& control) const {
        ControlState shown = state(control);
        return shown.visible && !shown.protect;
    }
    static std::string shown_value(const ControlSpec& control, const ControlValue& value) {
        switch (control.kind) {
        case ControlKind::check:
            return value.checked ? "Y" : "N";
        case ControlKind::colour_button:
            // Gets the button's own enabled flag only; a disabled group shows in `protect` from
            // state, not here. A style without a font falls back to a default Font.
            return scripted_colour_button(control, value.text, control.style.font.value_or(Font{}),
                                          value.enabled);
        case ControlKind::grid:
        case ControlKind::embedded:
            // Counts from 1 for the reader, with 0 for no selection: stored row 2 of 3 gives "row
            // 3 of 3", and no selection "row 0 of 3".
            return "row " + std::to_string(value.selected_row ? *value.selected_row + 1 : 0) +
                   " of " + std::to_string(value.rows.size());
        case ControlKind::image:
            return value.image ? std::to_string(value.image->width) + "x" +
                                     std::to_string(value.image->height)
                               : std::string();
        case ControlKind::label:
        case ControlKind::group:
        case ControlKind::edit:
        case ControlKind::display:
        case ControlKind::button:
            break;
        }
        return value.text;
    }

    WindowSpec m_spec;
    std::shared_ptr<ScriptPlayer> m_player;
    std::map<std::string, ControlValue, std::less<>> m_values;
    std::string m_cursor;
};

// Each window it opens holds a share of the player, so the player lives on while a window does,
// even after the toolkit is gone.
class ScriptToolkit final : public Toolkit {
  public:
    explicit ScriptToolkit(std::shared_ptr<ScriptPlayer> player) : m_player(std::move(player)) {}

    std::string_view name() const override { return "script"; }
    OpenResult open(const WindowSpec& spec) override {
        return {std::make_unique<ScriptWindow>(spec, m_player), {}};
    }
    int show_box(const BoxSpec& box) override { return m_player->play_box(box); }
    bool script_failed() const override { return m_player->failed(); }

  private:
    std::shared_ptr<ScriptPlayer> m_player;
};

} // namespace

std::unique_ptr<Toolkit> make_script_toolkit(Script script,
                                             const std::optional<std::filesystem::path>& transcript,
                                             std::ostream& errors) {
    // The player keeps the error stream as a pointer, so `errors` must outlive the toolkit and its
    // windows.
    return std::make_unique<ScriptToolkit>(
        std::make_shared<ScriptPlayer>(std::move(script), transcript, errors));
}

} // namespace vuro::ui
