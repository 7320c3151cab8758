#include "platform/ui/toolkit.hpp"

namespace vuro::ui {

Role role_of(ControlKind kind) {
    switch (kind) {
    case ControlKind::edit:
        return Role::text;
    case ControlKind::check:
        return Role::toggle;
    case ControlKind::button:
    case ControlKind::colour_button:
        return Role::push;
    case ControlKind::grid:
        return Role::list;
    case ControlKind::embedded:
        return Role::finisher;
    case ControlKind::label:
    case ControlKind::group:
    case ControlKind::display:
    case ControlKind::image:
        break;
    }
    return Role::passive;
}

bool takes_cursor(ControlKind kind) {
    Role role = role_of(kind);
    return role != Role::passive && (role != Role::push || kind == ControlKind::colour_button);
}

int unattended_answer(const BoxSpec& box) {
    return box.buttons == BoxButtons::yes_no ? k_box_no : k_box_ok;
}

std::vector<std::string> shown_lines(const BoxSpec& box) {
    std::vector<std::string> shown;
    for (std::string_view line : box.lines) {
        if (line.starts_with('['))
            line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        shown.emplace_back(line);
    }
    while (!shown.empty() && shown.back().empty())
        shown.pop_back();
    return shown;
}

const ControlSpec* find_control(const WindowSpec& spec, std::string_view id_or_alias) {
    for (const ControlSpec& control : spec.controls)
        if (control.id == id_or_alias)
            return &control;
    for (const ControlSpec& control : spec.controls)
        if (!control.alias.empty() && control.alias == id_or_alias)
            return &control;
    return nullptr;
}

std::string next_in_tab_order(const WindowSpec& spec, std::string_view from, bool forward,
                              const std::function<bool(const ControlSpec&)>& can_take) {
    const std::size_t count = spec.controls.size();
    std::size_t start = count;
    for (std::size_t i = 0; i < count; ++i)
        if (spec.controls[i].id == from)
            start = i;
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t i;
        if (start == count)
            i = forward ? step - 1 : count - step;
        else
            i = forward ? (start + step) % count : (start + count - step) % count;
        const ControlSpec& control = spec.controls[i];
        if (takes_cursor(control.kind) && can_take(control))
            return control.id;
    }
    return std::string(from);
}

Event key_event(const WindowSpec& spec, std::string& cursor, Key key,
                const std::function<bool(const ControlSpec&)>& can_take,
                const std::function<std::optional<std::string>(const ControlSpec&)>& selected_answer) {
    const ControlSpec* at = find_control(spec, cursor);
    if (key == Key::enter && at && role_of(at->kind) == Role::push)
        return Event{EventKind::button, key, cursor, cursor, {}, {}};
    if (key == Key::enter && at && at->kind == ControlKind::embedded)
        if (std::optional<std::string> answer = selected_answer(*at))
            return Event{EventKind::finished, key, cursor, cursor, {}, std::move(*answer)};
    Event event{EventKind::key, key, cursor, cursor, {}, {}};
    if (key == Key::tab || key == Key::shift_tab) {
        event.left = cursor;
        cursor = next_in_tab_order(spec, cursor, key == Key::tab, can_take);
        event.control = event.cursor = cursor;
    }
    return event;
}

} // namespace vuro::ui
