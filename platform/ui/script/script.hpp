// A script of user steps, one a line, "#" starts a comment; controls by id (a button also by
// its key word); texts in double quotes, where \" and \\ stand for " and \:
//   window NAME        the next wait must be on that window
//   type ID "text"     replaces the control's text
//   tick ID, untick ID sets a check box
//   select ID ROW      puts the cursor on row ROW (from 1) of a grid or list and selects it
//                      (type, tick, untick and select on a control the cursor is not on then
//                      end the wait as a click on it does, with the control left)
//   key Enter|Esc|Tab|ShiftTab|F4
//   alt LETTER         Alt and the letter: presses or moves to what the letter marks
//                      (letter_action); a letter that marks nothing leaves the wait on
//   click ID           the mouse puts the cursor into the control
//   press ID           presses a button
//   close              closes the window
//   finish ID "value"  an embedded control finishes with that answer
//   rebuild            the window must be rebuilt
//   expect ID "text", expect hidden ID, expect protected ID
//   box "text" ANSWER  the next box: its first line contains the text; answered so
//   snap FILE          writes a picture of the window
#pragma once

#include "platform/ui/toolkit.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::ui {

enum class StepKind : std::uint8_t {
    window,
    type,
    tick,
    untick,
    select,
    key,
    alt,
    click,
    press,
    close,
    finish,
    rebuild,
    expect_text,
    expect_hidden,
    expect_protected,
    box,
    snap,
};

struct Step {
    StepKind kind = StepKind::close;
    std::size_t line = 0; // in the script, from 1
    std::string target;   // window name, control id, or file
    std::string text;     // typed text, expected text, finish value, box text
    std::size_t row = 0;  // select, from 1
    Key key = Key::enter;
    int answer = 0; // box
};

struct Script {
    std::vector<Step> steps;
};

// The steps of the text; a line that is no step throws ScriptError naming its line.
Script parse_script(std::string_view text);
// The script of a file; throws ScriptError when it cannot be read or parsed.
Script read_script(const std::filesystem::path& path);

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The script's name of a key ("Enter", "ShiftTab").
std::string_view key_name(Key key);

} // namespace vuro::ui
