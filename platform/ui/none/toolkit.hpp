// The back end without windows: boxes are written as text and given their unattended answer.
#pragma once

#include "platform/ui/toolkit.hpp"

#include <iosfwd>
#include <memory>

namespace vuro::ui {

// Opens no window (the open fails with a reason). A box is written to `display` (its title,
// each line as passed, then "answer N") and given its unattended answer.
std::unique_ptr<Toolkit> make_none_toolkit(std::ostream& display);

// Writes the box as the none back end shows it.
void write_box(std::ostream& display, const BoxSpec& box, int answer);

} // namespace vuro::ui
