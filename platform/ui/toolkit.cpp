/*
 * Holds the window rules that do not depend on how a window is drawn: what kind of part a control
 * plays, where the cursor goes next, what a key or an Alt letter does, and how a box reads and is
 * answered when nobody is there. The functions work on the window's spec and keep no state; what
 * changes at run time, such as whether a control can take input, comes in through callbacks. Only
 * key_event changes something of the caller's, the cursor.
 */
#include "platform/ui/toolkit.hpp"

#include <cctype>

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

// A colour button is the one push control that takes the cursor; plain buttons are skipped by Tab.
bool takes_cursor(ControlKind kind) {
    Role role = role_of(kind);
    return role != Role::passive && (role != Role::push || kind == ControlKind::colour_button);
}

int unattended_answer(const BoxSpec& box) {
    return box.buttons == BoxButtons::yes_no ? k_box_no : k_box_ok;
}

// The box's own lines stay unchanged. One leading "[" and the trailing blanks go from each line,
// then the empty lines at the end: "[Saved  ", "", " " becomes just "Saved". Empty lines before
// the last text stay.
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

// All ids are tried before any alias, so a control's id wins even over an equal alias earlier in
// the spec.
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
    // `count` stands for "not found" and stays when `from` is empty or unknown; the search then
    // starts at the first control, or at the last when going back.
    std::size_t start = count;
    for (std::size_t i = 0; i < count; ++i)
        if (spec.controls[i].id == from)
            start = i;
    // Tries each control once and `from` itself last. With 4 controls and `from` at index 1,
    // forward tries 2, 3, 0, 1 and back tries 0, 3, 2, 1. Adding `count` before subtracting keeps
    // the unsigned index from wrapping. If none fits, `from` is returned and the cursor does not
    // move.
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

Event key_event(
    const WindowSpec& spec, std::string& cursor, Key key,
    const std::function<bool(const ControlSpec&)>& can_take,
    const std::function<std::optional<std::string>(const ControlSpec&)>& selected_answer) {
    const ControlSpec* at = find_control(spec, cursor);
    if (key == Key::enter && at && role_of(at->kind) == Role::push)
        return Event{EventKind::button, key, cursor, cursor, {}, {}};
    // Enter in a list without a selected row has no answer to finish with, so it falls through and
    // is reported as a plain key.
    if (key == Key::enter && at && at->kind == ControlKind::embedded)
        if (std::optional<std::string> answer = selected_answer(*at))
            return Event{EventKind::finished, key, cursor, cursor, {}, std::move(*answer)};
    Event event{EventKind::key, key, cursor, cursor, {}, {}};
    if (key == Key::tab || key == Key::shift_tab) {
        // The old cursor must be saved before the next line overwrites it. Afterwards `left` names
        // the control left, and `control` and `cursor` the one reached.
        event.left = cursor;
        cursor = next_in_tab_order(spec, cursor, key == Key::tab, can_take);
        event.control = event.cursor = cursor;
    }
    return event;
}

namespace {

// Whether the caption marks the letter with "&" ("&&" is a literal "&").
bool marks(std::string_view caption, char letter) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // Going on at `at + 2` skips a whole "&&", so its second & cannot mark the next letter. In
    // "Save && &Close" the pair at 5 is passed over and the & at 8 marks C. An & at the very end
    // marks nothing.
    for (std::size_t at = caption.find('&');
         at != std::string_view::npos && at + 1 < caption.size(); at = caption.find('&', at + 2))
        if (caption[at + 1] != '&' && lower(caption[at + 1]) == lower(letter))
            return true;
    return false;
}

// `index` is where the mark stands and `target` where it leads; they differ for a label or group,
// which passes the letter on to another control.
struct Holder {
    std::size_t index = 0;               // of the holding control
    std::optional<std::size_t> button;   // an embedded list's button
    const ControlSpec* target = nullptr; // the control it leads to
};

} // namespace

// First collects each shown mark of the letter, in the spec's order. A single mark carries out its
// action: press, toggle, finish or move. When several share the letter it only moves the cursor
// from one to the next and presses nothing.
LetterAction letter_action(const WindowSpec& spec, std::string_view cursor, char letter,
                           const std::function<bool(const ControlSpec&)>& can_take,
                           const std::function<bool(const ControlSpec&)>& shown) {
    std::vector<Holder> holders;
    for (std::size_t i = 0; i < spec.controls.size(); ++i) {
        const ControlSpec& control = spec.controls[i];
        if (!shown(control))
            continue;
        switch (control.kind) {
        case ControlKind::label:
        case ControlKind::group:
            if (marks(control.text, letter)) {
                const std::string next = next_in_tab_order(spec, control.id, true, can_take);
                holders.push_back({i, std::nullopt, find_control(spec, next)});
            }
            break;
        case ControlKind::check:
        case ControlKind::button:
        case ControlKind::colour_button:
            if (marks(control.text, letter))
                holders.push_back({i, std::nullopt, &control});
            break;
        case ControlKind::embedded:
            for (std::size_t b = 0; b < control.embedded.buttons.size(); ++b)
                if (marks(control.embedded.buttons[b].caption, letter))
                    holders.push_back({i, b, &control});
            break;
        case ControlKind::edit:
        case ControlKind::display:
        case ControlKind::grid:
        case ControlKind::image:
            break;
        }
    }
    const auto usable = [&](const Holder& holder) {
        return holder.target && can_take(*holder.target);
    };
    const auto move_to = [&](const Holder& holder) {
        if (holder.target->id == cursor)
            return LetterAction{};
        return LetterAction{LetterAction::Kind::move, holder.target->id, 0};
    };
    // Counted before unusable holders are dropped, so a shown but disabled button with the same
    // letter still makes the letter a shared one.
    if (holders.size() == 1) {
        const Holder& only = holders.front();
        if (!usable(only))
            return {};
        if (only.button)
            return {LetterAction::Kind::finish, only.target->id, *only.button};
        switch (role_of(spec.controls[only.index].kind)) {
        case Role::push:
            return {LetterAction::Kind::press, only.target->id, 0};
        case Role::toggle:
            return {LetterAction::Kind::toggle, only.target->id, 0};
        default:
            return move_to(only);
        }
    }
    // Only places the cursor can go to remain: plain buttons and a list's own buttons drop out.
    // Even if one holder is left, the letter moves to it and does not press it.
    std::erase_if(holders, [&](const Holder& holder) {
        return !usable(holder) || holder.button || !takes_cursor(holder.target->kind);
    });
    if (holders.empty())
        return {};
    std::size_t at_cursor = spec.controls.size();
    for (std::size_t i = 0; i < spec.controls.size(); ++i)
        if (spec.controls[i].id == cursor)
            at_cursor = i;
    // Takes the first mark after the cursor, else the first of all, so repeating the letter goes
    // round. With labels at 2 and 5 leading to 3 and 6, a cursor at 3 goes to 6, and from 6 back
    // to 3.
    for (const Holder& holder : holders)
        if (at_cursor == spec.controls.size() || holder.index > at_cursor)
            return move_to(holder);
    return move_to(holders.front());
}

} // namespace vuro::ui
