// The back ends without a display.
#pragma once

#include "platform/ui/script.hpp"
#include "platform/ui/toolkit.hpp"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

namespace vuro::ui {

// Opens no window (the open fails with a reason). A box is written to `display` (its title,
// each line as passed, then "answer N") and given its unattended answer.
std::unique_ptr<Toolkit> make_none_toolkit(std::ostream& display);

// Plays the script at every wait and box and writes the transcript (script_player.hpp);
// a failing step also writes one line to `errors`.
std::unique_ptr<Toolkit> make_script_toolkit(Script script,
                                             const std::optional<std::filesystem::path>& transcript,
                                             std::ostream& errors);

// Writes the box as the none back end shows it.
void write_box(std::ostream& display, const BoxSpec& box, int answer);

} // namespace vuro::ui
