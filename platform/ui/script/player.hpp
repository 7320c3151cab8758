// Plays a script at the waits and boxes of any back end and writes the transcript, so that
// one script gives one transcript whichever back end shows the windows.
//
// Transcript: JSON lines. Per wait {"window", "controls": [{"id", "value", "visible",
// "protected"}], "cursor", "event": {"kind", "key", "control", "cursor", "left", "value"}},
// the controls as shown when the wait began; per box {"box": title, "lines", "answer"}; per
// failing step {"failure": "line N: why", "window"}. After the last step, or after a failing
// one, every wait answers "closed" and every box its unattended answer, so a run always ends.
#pragma once

#include "platform/ui/script/script.hpp"
#include "platform/ui/toolkit.hpp"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>

namespace vuro::ui {

// A control as shown: its value as the transcript writes it (text; "Y"/"N" for a check box;
// "row R of N" for a grid or list, R the selected row from 1 or 0; "WxH" or "" for an image;
// "" for the rest), whether it is shown and whether it takes no input (protected or disabled).
struct ControlState {
    std::string value;
    bool visible = true;
    bool protect = false;
};

// What the player needs of a window to play steps on it. The player has checked that the
// control is there, shown and takes input before it calls an input step.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    virtual const WindowSpec& target_spec() const = 0;
    virtual ControlState state(const ControlSpec& control) const = 0;
    virtual std::string cursor_control() const = 0;
    // An embedded list's answer for its selected row, nullopt for none.
    virtual std::optional<std::string> selected_answer(const ControlSpec& control) const = 0;

    // Steps that do not end the wait by themselves. `type` puts the cursor into the control
    // and replaces its text, which the player has checked the control takes; false when the
    // window cannot show it. `tick` may end the wait (a check box that reports clicks).
    // `select` is false for a row that is not there.
    virtual bool type(const ControlSpec& control, std::string_view text) = 0;
    virtual std::optional<Event> tick(const ControlSpec& control, bool on) = 0;
    virtual bool select(const ControlSpec& control, std::size_t row) = 0;

    // Steps that end the wait.
    virtual Event key(Key key) = 0;
    virtual Event click(const ControlSpec& control) = 0;
    virtual Event press(const ControlSpec& control) = 0;
    virtual Event close_by_user() = 0;
    virtual Event finish(const ControlSpec& control, std::string_view value) = 0;

    virtual bool snap(const std::filesystem::path& file) = 0;
};

// A letter pressed with Alt, as letter_action tells: the event that ends the wait, or nullopt
// when the letter does nothing. Both the real user's Alt and the script's `alt` come here.
std::optional<Event> press_letter(ScriptTarget& window, char letter);

class ScriptPlayer {
  public:
    // A failing step also writes one line to `errors`. No transcript file: none is written.
    ScriptPlayer(Script script, const std::optional<std::filesystem::path>& transcript,
                 std::ostream& errors);

    // Plays the steps up to the next one that ends the wait.
    Event play_wait(ScriptTarget& window);
    // Answers a box by the next step when it is a box step, else unattended.
    int play_box(const BoxSpec& box);

    bool failed() const { return m_failed; }

  private:
    // Records the failure of the step at the window or box `name` and stops the script.
    void fail(const Step& step, const std::string& why, const char* where, const std::string& name);
    void write(const nlohmann::json& line);

    Script m_script;
    std::size_t m_next = 0;
    bool m_failed = false;
    std::ofstream m_transcript;
    std::ostream* m_errors;
};

// The event's "kind" word in the transcript ("key", "button", ...).
std::string_view event_kind_name(EventKind kind);

} // namespace vuro::ui
