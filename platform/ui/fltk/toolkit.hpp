// The real window back end, defined by the library vuro_ui_window (the only one that links
// the GUI toolkit).
#pragma once

#include "platform/ui/script/script.hpp"
#include "platform/ui/toolkit.hpp"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace vuro::ui {

struct WindowToolkitResult {
    std::unique_ptr<Toolkit> toolkit; // null when the display did not open
    std::string reason;               // why not, one line
};

// Opens the display of that name (DISPLAY's value) itself, since a display that does not open
// must not end the process, and the toolkit on it. With a script, its steps are played on the
// real widgets through a ScriptPlayer, with the same transcript as the script back end.
WindowToolkitResult open_window_toolkit(const std::string& display, std::optional<Script> script,
                                        const std::optional<std::filesystem::path>& transcript,
                                        std::ostream& errors);

} // namespace vuro::ui
