// The scripted back end: windows without a display, driven by a script of user steps.
#pragma once

#include "platform/ui/script/script.hpp"
#include "platform/ui/toolkit.hpp"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

namespace vuro::ui {

// Plays the script at every wait and box and writes the transcript (player.hpp); a failing
// step also writes one line to `errors`.
std::unique_ptr<Toolkit> make_script_toolkit(Script script,
                                             const std::optional<std::filesystem::path>& transcript,
                                             std::ostream& errors);

} // namespace vuro::ui
