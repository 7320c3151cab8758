// The back end of a run, from its environment:
//   VURO_UI             "window", "script" or "none"; unset: "window" when DISPLAY is set and
//                       the display opens, else "none"
//   VURO_UI_SCRIPT      the script of user steps (required with "script", optional with
//                       "window")
//   VURO_UI_TRANSCRIPT  the transcript file
// A window back end whose display does not open writes one line to `errors` and gives "none".
#pragma once

#include "platform/ui/toolkit.hpp"

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace vuro::ui {

class ChoiceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct UiEnvironment {
    std::optional<std::string> ui;
    std::optional<std::string> script;
    std::optional<std::string> transcript;
    std::optional<std::string> display;

    static UiEnvironment from_process();
};

// Throws ChoiceError for an unknown VURO_UI, "script" without a script, or a script that
// cannot be read or parsed. `errors` also takes the boxes of the none back end.
std::unique_ptr<Toolkit> choose_toolkit(const UiEnvironment& environment, std::ostream& errors);

} // namespace vuro::ui
