/*
 * Plays a script's steps in place of a person against the window or box that is waiting. play_wait
 * takes steps until one yields an event, and play_box takes at most one, when a box step is next.
 * Both advance the same m_next, so the script must list its steps in the order in which windows
 * wait and boxes appear. Waits, boxes and failures are written to the transcript as one JSON line
 * each. A failure moves m_next to the end, after which waits return a closed event and boxes get
 * their unattended answer.
 */
#include "platform/ui/script/player.hpp"

#include "platform/ui/text.hpp"
#include "records/codec.hpp"

#include <nlohmann/json.hpp>

#include <ostream>

namespace vuro::ui {

namespace {

// The key and the value are written just for the kinds they belong to. Other events are built with
// Key::enter as a filler, which would read as a real key press in the transcript.
nlohmann::json event_json(const Event& event) {
    nlohmann::json out{{"kind", event_kind_name(event.kind)}};
    if (event.kind == EventKind::key)
        out["key"] = key_name(event.key);
    out["control"] = event.control;
    out["cursor"] = event.cursor;
    out["left"] = event.left;
    if (event.kind == EventKind::finished)
        out["value"] = event.value;
    return out;
}

Event closed_event(const ScriptTarget& window) {
    Event event;
    event.kind = EventKind::closed;
    event.cursor = window.cursor_control();
    return event;
}

// Why the control cannot take the step, or empty when it can.
std::string refusal(const ScriptTarget& window, const ControlSpec* control, const Step& step,
                    Role needed, Role also = Role::passive) {
    // This comes first because the checks below dereference the control.
    if (!control)
        return "no control \"" + step.target + "\" in window " + window.target_spec().name;
    Role role = role_of(control->kind);
    // `also` left at passive means no second role, so a passive control is not let through by the
    // default: with `needed` text, a control of role passive is still refused.
    if (role != needed && (also == Role::passive || role != also))
        return "control \"" + step.target + "\" does not take this step";
    ControlState state = window.state(*control);
    if (!state.visible)
        return "control \"" + step.target + "\" is hidden";
    if (state.protect)
        return "control \"" + step.target + "\" is protected";
    return {};
}

// Whether the edit control takes the text as typed: not read-only, within its length, in
// Windows-1252 where it takes only that, and digits where it takes only those.
bool takes_text(const ControlSpec& control, std::string_view text) {
    // A max_length of 0 sets no limit. Empty text passes the digits test, so a digits-only field
    // can still be cleared.
    return !control.read_only && !(control.max_length && utf8_length(text) > control.max_length) &&
           !(control.windows_1252 && !windows_1252_from_utf8(text)) &&
           !(control.digits_only && !records::is_digits(text) && !text.empty());
}

// Steps that a person does with the mouse on a control that the cursor is not on.
bool moves_by_mouse(StepKind kind) {
    return kind == StepKind::type || kind == StepKind::tick || kind == StepKind::untick ||
           kind == StepKind::select;
}

} // namespace

// letter_action picks the control and the deed from the window's spec, asking the two lambdas for
// the window's present state. A result of nullopt means that the letter yielded no event, and
// play_wait then goes on to the next step.
std::optional<Event> press_letter(ScriptTarget& window, char letter) {
    const WindowSpec& spec = window.target_spec();
    const auto can_take = [&](const ControlSpec& control) {
        const ControlState state = window.state(control);
        return state.visible && !state.protect;
    };
    // A label or group counts as shown only while its value still equals the text in its spec; one
    // whose caption was changed at run time is passed over even though it is visible.
    const auto shown = [&](const ControlSpec& control) {
        const ControlState state = window.state(control);
        const bool caption =
            control.kind == ControlKind::label || control.kind == ControlKind::group;
        return state.visible && (!caption || state.value == control.text);
    };
    const LetterAction action =
        letter_action(spec, window.cursor_control(), letter, can_take, shown);
    const ControlSpec* control = find_control(spec, action.control);
    if (!control)
        return std::nullopt;
    switch (action.kind) {
    case LetterAction::Kind::none:
        break;
    case LetterAction::Kind::move:
        return window.click(*control);
    case LetterAction::Kind::press:
        return window.press(*control);
    case LetterAction::Kind::toggle: {
        // Read before the tick, which may move the cursor, so that the event can name the control
        // that was left.
        const std::string left = window.cursor_control();
        // The letter flips the box: a value of "Y" makes `ticked` true and asks for tick(false),
        // and any other value asks for tick(true).
        const bool ticked = window.state(*control).value == "Y";
        if (std::optional<Event> clicked = window.tick(*control, !ticked))
            return clicked;
        return Event{EventKind::cursor_moved, Key::enter, control->id, control->id, left, {}};
    }
    case LetterAction::Kind::finish: {
        const FinishButton& button = control->embedded.buttons[action.button];
        // A button without an answer of its own finishes with the selected row's answer. With no
        // row selected there is nothing to finish with, and the letter yields no event.
        std::optional<std::string> answer =
            button.answer.empty() ? window.selected_answer(*control) : button.answer;
        if (answer)
            return window.finish(*control, *answer);
        break;
    }
    }
    return std::nullopt;
}

std::string_view event_kind_name(EventKind kind) {
    switch (kind) {
    case EventKind::key:
        return "key";
    case EventKind::button:
        return "button";
    case EventKind::cursor_moved:
        return "cursor_moved";
    case EventKind::check_clicked:
        return "check_clicked";
    case EventKind::finished:
        return "finished";
    case EventKind::closed:
        return "closed";
    case EventKind::rebuild:
        return "rebuild";
    }
    return "?";
}

ScriptPlayer::ScriptPlayer(Script script, const std::optional<std::filesystem::path>& transcript,
                           std::ostream& errors)
    : m_script(std::move(script)), m_errors(&errors) {
    // Binary mode keeps line ends as a single byte on every platform. Without an open file, write
    // does nothing and the script plays the same.
    if (transcript)
        m_transcript.open(*transcript, std::ios::binary | std::ios::trunc);
}

void ScriptPlayer::write(const nlohmann::json& line) {
    if (m_transcript.is_open()) {
        // The replace handler puts a substitute character for bytes that are not valid UTF-8,
        // where the default handler would throw in the middle of a wait. The flush keeps the lines
        // written so far if the program dies later.
        m_transcript << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        m_transcript.flush();
    }
}

// Reports a failed step to the transcript and the error stream, then skips the rest of the script.
// `where` becomes the JSON key beside the failure, "window" or "box", and `name` its value.
void ScriptPlayer::fail(const Step& step, const std::string& why, const char* where,
                        const std::string& name) {
    std::string text = "line " + std::to_string(step.line) + ": " + why;
    write({{"failure", text}, {where, name}});
    *m_errors << "script step failed, " << text << '\n';
    m_failed = true;
    m_next = m_script.steps.size();
}

// Plays one wait of the window and returns the event that ends it. The controls and the cursor are
// recorded before any step runs, so the transcript shows what the window held when the wait began,
// followed by the event that came of it.
Event ScriptPlayer::play_wait(ScriptTarget& window) {
    const WindowSpec& spec = window.target_spec();
    nlohmann::json record{{"window", spec.name}};
    nlohmann::json controls = nlohmann::json::array();
    for (const ControlSpec& control : spec.controls) {
        ControlState state = window.state(control);
        controls.push_back({{"id", control.id},
                            {"value", state.value},
                            {"visible", state.visible},
                            {"protected", state.protect}});
    }
    record["controls"] = std::move(controls);
    record["cursor"] = window.cursor_control();

    std::optional<Event> event;
    while (!event && m_next < m_script.steps.size()) {
        // The step is counted as taken before it is played, so the one that ends this wait is not
        // played again in the next.
        const Step& step = m_script.steps[m_next++];
        // Null for a step that names no control of this window; the cases that need a control
        // check for that before using it.
        const ControlSpec* control = find_control(spec, step.target);
        const std::string cursor_before = window.cursor_control();
        std::string why;
        switch (step.kind) {
        case StepKind::window:
            if (step.target != spec.name)
                why = "window " + step.target + " expected, window " + spec.name + " waits";
            break;
        case StepKind::type:
            why = refusal(window, control, step, Role::text);
            // takes_text is asked first, so text that breaks the control's rules never reaches the
            // window; the window may still refuse what passes.
            if (why.empty() &&
                (!takes_text(*control, step.text) || !window.type(*control, step.text)))
                why = "control \"" + step.target + "\" refuses the text \"" + step.text + "\"";
            break;
        case StepKind::tick:
        case StepKind::untick:
            why = refusal(window, control, step, Role::toggle);
            if (why.empty())
                event = window.tick(*control, step.kind == StepKind::tick);
            break;
        case StepKind::select:
            // Two roles can take a selection: plain lists and finishers, whose selected row can
            // supply an answer.
            why = refusal(window, control, step, Role::list, Role::finisher);
            if (why.empty() && !window.select(*control, step.row))
                why = "control \"" + step.target + "\" has no row " + std::to_string(step.row);
            break;
        case StepKind::key:
            event = window.key(step.key);
            break;
        case StepKind::alt:
            event = press_letter(window, step.text[0]);
            break;
        // A click is tied to no single role, so it is checked here by takes_cursor and not through
        // refusal.
        case StepKind::click:
            if (!control)
                why = "no control \"" + step.target + "\" in window " + spec.name;
            else if (!window.state(*control).visible || window.state(*control).protect ||
                     !takes_cursor(control->kind))
                why = "control \"" + step.target + "\" cannot take the cursor";
            else
                event = window.click(*control);
            break;
        case StepKind::press:
            why = refusal(window, control, step, Role::push);
            if (why.empty())
                event = window.press(*control);
            break;
        case StepKind::close:
            event = window.close_by_user();
            break;
        case StepKind::finish:
            why = refusal(window, control, step, Role::finisher);
            if (why.empty())
                event = window.finish(*control, step.text);
            break;
        case StepKind::rebuild:
            event = Event{EventKind::rebuild, Key::enter, {}, window.cursor_control(), {}, {}};
            break;
        // The expect steps set no event and leave the wait running. They look at the state
        // directly, since refusal would turn away the hidden and protected controls they ask
        // about.
        case StepKind::expect_text:
            if (!control)
                why = "no control \"" + step.target + "\" in window " + spec.name;
            else if (std::string shown = window.state(*control).value; shown != step.text)
                why = "control \"" + step.target + "\" shows \"" + shown + "\", not \"" +
                      step.text + "\"";
            break;
        case StepKind::expect_hidden:
            if (!control)
                why = "no control \"" + step.target + "\" in window " + spec.name;
            else if (window.state(*control).visible)
                why = "control \"" + step.target + "\" is shown";
            break;
        case StepKind::expect_protected:
            if (!control)
                why = "no control \"" + step.target + "\" in window " + spec.name;
            else if (!window.state(*control).protect)
                why = "control \"" + step.target + "\" takes input";
            break;
        // Box steps are normally taken by play_box; meeting one here means that the script and the
        // program are out of step.
        case StepKind::box:
            why = "a box was expected, window " + spec.name + " waits";
            break;
        case StepKind::snap:
            if (!window.snap(step.target))
                why = "cannot write the picture " + step.target;
            break;
        }
        if (!why.empty()) {
            // The failure line goes out before this wait's own record, which is written after the
            // loop. Setting an event ends the loop.
            fail(step, why, "window", spec.name);
            // With the cursor on A, typing into B yields a cursor_moved event with control B,
            // cursor B and left A, and the next step waits for the next call. With the cursor
            // already on B, the loop simply goes on. `control` cannot be null here, because
            // refusal has passed it for these kinds of step.
            event = Event{};
        } else if (!event && moves_by_mouse(step.kind) && control->id != cursor_before) {
            // A person types into, ticks or selects in a control the cursor is not on by
            // clicking it first: the wait ends there, with the field left, as a click ends it.
            event = Event{EventKind::cursor_moved, Key::enter, control->id, control->id,
                          cursor_before,           {}};
        }
    }
    // The steps ran out without an event, so the window is closed rather than left waiting for
    // input that will not come.
    if (!event)
        event = closed_event(window);
    record["event"] = event_json(*event);
    write(record);
    return *event;
}

int ScriptPlayer::play_box(const BoxSpec& box) {
    int answer = unattended_answer(box);
    // The next step is only looked at here. If it is not a box step it stays for the next wait,
    // and the box keeps its unattended answer.
    if (m_next < m_script.steps.size() && m_script.steps[m_next].kind == StepKind::box) {
        const Step& step = m_script.steps[m_next++];
        std::string_view first = box.lines.empty() ? std::string_view() : box.lines[0];
        // The step's text may stand anywhere in the first line, and an empty text matches any box,
        // even one without lines. On a mismatch the unattended answer is recorded and returned.
        if (first.find(step.text) == std::string_view::npos)
            fail(step, "box \"" + std::string(first) + "\" shown, \"" + step.text + "\" expected",
                 "box", box.title);
        else
            answer = step.answer;
    }
    write({{"box", box.title}, {"lines", box.lines}, {"answer", answer}});
    return answer;
}

} // namespace vuro::ui
