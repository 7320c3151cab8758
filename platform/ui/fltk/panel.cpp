#include "platform/ui/fltk/panel.hpp"

#include "platform/ui/fltk/fixed_size.hpp"
#include "platform/ui/fltk/image_box.hpp"
#include "platform/ui/fltk/snapshot.hpp"
#include "platform/ui/fltk/style.hpp"
#include "platform/ui/text.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cctype>

namespace vuro::ui::fltk {

namespace {

constexpr int k_fit_margin = 12;

// The inner size of a window that fits its controls.
std::pair<int, int> fitted_size(const WindowSpec& spec) {
    int right = 0, bottom = 0;
    for (const ControlSpec& control : spec.controls) {
        right = std::max(right, control.at.x + control.at.w);
        bottom = std::max(bottom, control.at.y + control.at.h);
    }
    return {std::max(1, right + k_fit_margin), std::max(1, bottom + k_fit_margin)};
}

// A window is kept whole on the screen where it fits.
int clamped(int at, int size, int screen) {
    return std::clamp(at, 0, std::max(0, screen - size));
}

std::optional<Key> key_of_event() {
    switch (Fl::event_key()) {
    case FL_Enter:
    case FL_KP_Enter:
        return Key::enter;
    case FL_Escape:
        return Key::escape;
    case FL_Tab:
        return (Fl::event_state() & FL_SHIFT) ? Key::shift_tab : Key::tab;
    case FL_F + 4:
        return Key::f4;
    default:
        return std::nullopt;
    }
}

} // namespace

void WindowSet::remove(PanelWindow* window) {
    std::erase(m_windows, window);
    if (window && m_input == &window->fl_window())
        m_input = nullptr;
}

bool WindowSet::any_shown() const {
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [](PanelWindow* open) { return open->fl_window().shown() != 0; });
}

PanelWindow* WindowSet::find(const Fl_Window* window) const {
    for (PanelWindow* open : m_windows)
        if (&open->fl_window() == window)
            return open;
    return nullptr;
}

// --------------------------------------------------------------------------------------------

PanelWindow::PanelWindow(const WindowSpec& spec, std::shared_ptr<WindowSet> set)
    : m_spec(spec), m_set(std::move(set)) {
    auto [width, height] = m_spec.fit_to_controls || !m_spec.inner
                               ? fitted_size(m_spec)
                               : std::pair{m_spec.inner->w, m_spec.inner->h};
    m_window = std::make_unique<Fl_Double_Window>(width, height);
    m_window->copy_label(m_spec.title.c_str());
    m_window->color(fl_colour(m_spec.background));
    m_window->callback(&PanelWindow::closed_by_user, this);
    m_window->begin();
    // Group frames first, so that their members are drawn over them.
    for (const ControlSpec& control : m_spec.controls)
        if (control.kind == ControlKind::group)
            m_controls[control.id] = make_control(control, m_spec, *this);
    for (const ControlSpec& control : m_spec.controls)
        if (control.kind != ControlKind::group)
            m_controls[control.id] = make_control(control, m_spec, *this);
    m_window->end();
    for (const ControlSpec& control : m_spec.controls)
        m_flags[control.id] = {};
    std::unique_ptr<Fl_RGB_Image> icon = m_spec.icon ? fl_image(*m_spec.icon) : nullptr;
    if (icon)
        m_window->icon(icon.get()); // FLTK keeps its own copy

    const int x = m_spec.centred || !m_spec.inner ? (Fl::w() - width) / 2 : m_spec.inner->x;
    const int y = m_spec.centred || !m_spec.inner ? (Fl::h() - height) / 2 : m_spec.inner->y;
    m_window->position(clamped(x, width, Fl::w()), clamped(y, height, Fl::h()));
    m_cursor =
        next_in_tab_order(m_spec, {}, true, [this](const ControlSpec& c) { return can_take(c); });
    // A window opened over others of the run stays above them where a window manager stacks
    // windows (a chooser over the window it was opened from).
    if (m_set->any_shown())
        m_window->set_non_modal();
    m_set->add(this);
    show_fixed_size(*m_window, m_spec.minimisable);
    focus_cursor();
    settle(*m_window);
}

PanelWindow::~PanelWindow() {
    Fl::remove_timeout(&PanelWindow::end_flash, this);
    m_set->remove(this);
    m_window.reset(); // the widgets go before what they point at
    m_controls.clear();
    Fl::check();
}

Fl_Window& PanelWindow::fl_window() {
    return *m_window;
}

Control* PanelWindow::find(std::string_view id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.get();
}

Control* PanelWindow::control_of(const Fl_Widget* widget) const {
    for (; widget; widget = widget->parent())
        for (const auto& [id, control] : m_controls)
            if (control->widget() == widget)
                return control.get();
    return nullptr;
}

// --------------------------------------------------------------------------------------------
// What the program sets.

void PanelWindow::set_text(std::string_view id, std::string_view text) {
    if (Control* control = find(id))
        control->set_text(text);
}
std::string PanelWindow::text(std::string_view id) const {
    Control* control = find(id);
    return control ? control->text() : std::string();
}
void PanelWindow::set_checked(std::string_view id, bool on) {
    if (Control* control = find(id))
        control->set_checked(on);
}
bool PanelWindow::checked(std::string_view id) const {
    Control* control = find(id);
    return control && control->checked();
}
void PanelWindow::set_rows(std::string_view id, std::vector<Row> rows) {
    if (Control* control = find(id))
        control->set_rows(std::move(rows));
}
void PanelWindow::set_column_visible(std::string_view id, std::size_t column, bool visible) {
    if (Control* control = find(id))
        control->set_column_visible(column, visible);
}
void PanelWindow::set_rows_cursor(std::string_view id, std::optional<std::size_t> cursor_row,
                                  std::optional<std::size_t> selected_row) {
    if (Control* control = find(id))
        control->set_rows_cursor(cursor_row, selected_row);
}
std::optional<std::size_t> PanelWindow::cursor_row(std::string_view id) const {
    Control* control = find(id);
    return control ? control->cursor_row() : std::nullopt;
}
std::optional<std::size_t> PanelWindow::selected_row(std::string_view id) const {
    Control* control = find(id);
    return control ? control->selected_row() : std::nullopt;
}
void PanelWindow::set_image(std::string_view id, std::optional<Image> image) {
    if (Control* control = find(id))
        control->set_image(std::move(image));
}
void PanelWindow::set_visible(std::string_view id, bool visible) {
    if (auto it = m_flags.find(id); it != m_flags.end())
        it->second.visible = visible;
    apply_states();
}
void PanelWindow::set_enabled(std::string_view id, bool enabled) {
    if (auto it = m_flags.find(id); it != m_flags.end())
        it->second.enabled = enabled;
    apply_states();
}
void PanelWindow::set_protected(std::string_view id, bool protect) {
    if (auto it = m_flags.find(id); it != m_flags.end())
        it->second.protect = protect;
    apply_states();
}
void PanelWindow::set_cursor(std::string_view id) {
    if (!find(id))
        return;
    m_cursor = id;
    focus_cursor();
}
void PanelWindow::move(int x, int y) {
    m_window->position(clamped(x, m_window->w(), Fl::w()), clamped(y, m_window->h(), Fl::h()));
}
void PanelWindow::set_title(std::string_view title) {
    m_spec.title = title;
    m_window->copy_label(m_spec.title.c_str());
}
void PanelWindow::set_busy(bool busy) {
    m_window->cursor(busy ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    Fl::check();
}
void PanelWindow::close() {
    m_set->remove(this);
    m_window->hide();
    Fl::check();
}

// --------------------------------------------------------------------------------------------
// States: a control is shown when it and every group it sits in are shown; it takes no input
// when it or one of its groups is protected or disabled.

ControlState PanelWindow::state(const ControlSpec& control) const {
    ControlState out;
    const Control* shown = find(control.id);
    switch (control.kind) {
    case ControlKind::check:
        out.value = shown && shown->checked() ? "Y" : "N";
        break;
    case ControlKind::grid:
    case ControlKind::embedded: {
        std::optional<std::size_t> row = shown ? shown->selected_row() : std::nullopt;
        out.value = "row " + std::to_string(row ? *row + 1 : 0) + " of " +
                    std::to_string(shown ? shown->row_count() : 0);
        break;
    }
    case ControlKind::image: {
        const std::optional<Image>* picture = shown ? shown->image() : nullptr;
        if (picture && *picture)
            out.value =
                std::to_string((*picture)->width) + "x" + std::to_string((*picture)->height);
        break;
    }
    default:
        out.value = shown ? shown->text() : std::string();
        break;
    }
    const Flags flags = combined_flags(control);
    out.visible = flags.visible;
    out.protect = flags.protect || !flags.enabled;
    return out;
}

PanelWindow::Flags PanelWindow::combined_flags(const ControlSpec& control) const {
    Flags out;
    for (const ControlSpec* at = &control; at;) {
        if (auto flags = m_flags.find(at->id); flags != m_flags.end()) {
            out.visible = out.visible && flags->second.visible;
            out.enabled = out.enabled && flags->second.enabled;
            out.protect = out.protect || flags->second.protect;
        }
        const ControlSpec* group = at->group.empty() ? nullptr : find_control(m_spec, at->group);
        at = group && group != at ? group : nullptr;
    }
    return out;
}

bool PanelWindow::can_take(const ControlSpec& control) const {
    const Flags flags = combined_flags(control);
    return flags.visible && flags.enabled && !flags.protect;
}

void PanelWindow::apply_states() {
    for (const ControlSpec& spec : m_spec.controls) {
        Control* control = find(spec.id);
        if (!control)
            continue;
        const Flags flags = combined_flags(spec);
        control->apply(flags.visible, flags.enabled, flags.protect);
    }
}

// A field that gets the keyboard, by whatever way, has its whole text selected.
void PanelWindow::focus_cursor() {
    Control* control = find(m_cursor);
    Fl_Widget* widget = control ? control->focus_widget() : nullptr;
    if (!widget || !widget->visible_r() || !widget->active_r())
        return;
    const bool moved = Fl::focus() != widget;
    widget->take_focus();
    if (moved)
        control->select_all();
}

// --------------------------------------------------------------------------------------------
// Events. The real user's and the script's go through the same functions below.

std::optional<std::string> PanelWindow::selected_answer(const ControlSpec& control) const {
    const Control* shown = find(control.id);
    return shown ? shown->selected_answer() : std::nullopt;
}

Event PanelWindow::key(Key pressed) {
    Event event = key_event(
        m_spec, m_cursor, pressed, [this](const ControlSpec& c) { return can_take(c); },
        [this](const ControlSpec& c) { return selected_answer(c); });
    if (pressed == Key::tab || pressed == Key::shift_tab)
        focus_cursor();
    return event;
}

Event PanelWindow::click(const ControlSpec& control) {
    Event event{EventKind::cursor_moved, Key::enter, control.id, control.id, m_cursor, {}};
    m_cursor = control.id;
    focus_cursor();
    return event;
}

Event PanelWindow::press(const ControlSpec& control) {
    return Event{EventKind::button, Key::enter, control.id, m_cursor, {}, {}};
}

Event PanelWindow::close_by_user() {
    return Event{EventKind::closed, Key::enter, {}, m_cursor, {}, {}};
}

Event PanelWindow::finish(const ControlSpec& control, std::string_view value) {
    return Event{EventKind::finished, Key::enter, control.id, m_cursor, {}, std::string(value)};
}

Event PanelWindow::checked_event(const ControlSpec& control) {
    m_cursor = control.id;
    focus_cursor();
    return Event{EventKind::check_clicked, Key::enter, control.id, m_cursor, {}, {}};
}

bool PanelWindow::type(const ControlSpec& control, std::string_view text) {
    Control* shown = find(control.id);
    if (!shown)
        return false;
    shown->set_text(text);
    m_cursor = control.id;
    focus_cursor();
    return true;
}

std::optional<Event> PanelWindow::tick(const ControlSpec& control, bool on) {
    Control* shown = find(control.id);
    if (!shown)
        return std::nullopt;
    shown->set_checked(on);
    if (control.reports_clicks)
        return checked_event(control);
    m_cursor = control.id;
    focus_cursor();
    return std::nullopt;
}

bool PanelWindow::select(const ControlSpec& control, std::size_t row) {
    Control* shown = find(control.id);
    if (!shown || row == 0 || row > shown->row_count())
        return false;
    shown->set_rows_cursor(row - 1, row - 1);
    m_cursor = control.id;
    focus_cursor();
    return true;
}

bool PanelWindow::snap(const std::filesystem::path& file) {
    return write_snapshot(*m_window, file);
}
bool PanelWindow::snapshot(const std::filesystem::path& file) {
    return snap(file);
}

void PanelWindow::button_pressed(const ControlSpec& control) {
    end(press(control));
}
void PanelWindow::check_clicked(const ControlSpec& control) {
    end(checked_event(control));
}
void PanelWindow::row_chosen(const ControlSpec& control) {
    m_cursor = control.id;
    end(key(Key::enter));
}
void PanelWindow::finished(const ControlSpec& control, std::string value) {
    end(finish(control, value));
}

void PanelWindow::closed_by_user(Fl_Widget*, void* data) {
    auto* self = static_cast<PanelWindow*>(data);
    self->end(self->close_by_user());
}

void PanelWindow::end(const Event& event) {
    if (m_waiting && !m_event) {
        m_event = event;
    } else if (event.kind == EventKind::key) {
        m_deferred_keys.push_back(event.key);
    }
}

Event PanelWindow::wait() {
    apply_states();
    focus_cursor();
    if (ScriptPlayer* player = m_set->player()) {
        m_set->set_input_window(nullptr); // a scripted run takes no input from the display
        settle(*m_window);
        return player->play_wait(*this);
    }
    m_set->set_input_window(m_window.get());
    if (!m_deferred_keys.empty()) {
        Key pending = m_deferred_keys.front();
        m_deferred_keys.pop_front();
        return key(pending);
    }
    m_event.reset();
    m_waiting = true;
    while (!m_event) {
        if (!m_window->shown())
            m_event = close_by_user();
        else
            Fl::wait();
    }
    m_waiting = false;
    return *m_event;
}

// --------------------------------------------------------------------------------------------
// The real user's input.

bool PanelWindow::filtered_out(const Control& control) const {
    const ControlSpec& spec = control.spec();
    if (Fl::event_length() == 0)
        return false;
    const std::string_view typed(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
    // Editing keys (Backspace, Delete) come as control characters: only text is refused.
    const auto text_not_digit = [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && (c < '0' || c > '9');
    };
    return (spec.windows_1252 && !windows_1252_from_utf8(typed)) ||
           (spec.digits_only && std::ranges::any_of(typed, text_not_digit));
}

// What the field refuses is not taken, with a sign: a beep (where the display has a bell) and
// the field's ground flashing for a moment; the rest of the text stays.
void PanelWindow::refuse_typing() {
    fl_beep();
    Fl_Widget* field = Fl::focus();
    if (!field || m_flashed)
        return;
    m_flashed = Flash{field, field->color()};
    field->color(fl_rgb_color(255, 214, 102));
    field->redraw();
    Fl::add_timeout(0.2, &PanelWindow::end_flash, this);
}

void PanelWindow::end_flash(void* data) {
    auto* self = static_cast<PanelWindow*>(data);
    if (!self->m_flashed)
        return;
    self->m_flashed->field->color(self->m_flashed->colour);
    self->m_flashed->field->redraw();
    self->m_flashed.reset();
}

void PanelWindow::follow_focus() {
    Control* focused = control_of(Fl::focus());
    if (focused && focused->spec().id == m_cursor)
        return;
    if (focused && takes_cursor(focused->spec().kind) && can_take(focused->spec())) {
        end(click(focused->spec()));
        focused->select_all(); // the mouse gave it the keyboard before the cursor followed
        return;
    }
    focus_cursor(); // the keyboard stays with the control that has the cursor
}

int PanelWindow::handle_input(int event) {
    switch (event) {
    case FL_KEYBOARD: {
        Control* focused = control_of(Fl::focus());
        std::optional<Key> pressed = key_of_event();
        const bool editor = focused && focused->spec().multiline && !focused->spec().read_only &&
                            dynamic_cast<Fl_Text_Editor*>(Fl::focus());
        if (pressed && !(editor && *pressed == Key::enter)) {
            if (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))
                return 0;
            end(key(*pressed));
            return 1;
        }
        // The letters of the captions are the window's: Alt and a letter work from every
        // field, and a letter that the field does not take works without Alt, as in the
        // desktop's dialogs; no widget has a shortcut of its own.
        const bool letter = Fl::event_length() == 1 &&
                            std::isalnum(static_cast<unsigned char>(Fl::event_text()[0])) &&
                            !(Fl::event_state() & (FL_CTRL | FL_META));
        if (letter && (Fl::event_state() & FL_ALT)) {
            if (std::optional<Event> done = press_letter(*this, Fl::event_text()[0]))
                end(*done);
            return 1;
        }
        if (focused && filtered_out(*focused)) {
            refuse_typing();
            return 1;
        }
        int used = Fl::handle_(event, m_window.get());
        if (control_of(Fl::focus()) != focused)
            focus_cursor(); // arrows move no cursor here
        if (!used && letter) {
            if (std::optional<Event> done = press_letter(*this, Fl::event_text()[0]))
                end(*done);
            return 1;
        }
        return used;
    }
    case FL_PASTE: {
        Control* focused = control_of(Fl::focus());
        if (focused && filtered_out(*focused)) {
            refuse_typing();
            return 1;
        }
        return Fl::handle_(event, m_window.get());
    }
    case FL_RELEASE: {
        int used = Fl::handle_(event, m_window.get());
        follow_focus();
        return used;
    }
    case FL_CLOSE:
        end(close_by_user());
        return 1;
    default:
        return Fl::handle_(event, m_window.get());
    }
}

} // namespace vuro::ui::fltk
