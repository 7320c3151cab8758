// The installer's window: what it shows at start, the acceptance of the limit of liability, and
// the Install and Cancel buttons. Returns the program's exit status: 0 after an install, 1 for
// any other end.
#pragma once

#include "installer/install_action.hpp"
#include "installer/start_state.hpp"
#include "platform/ui/toolkit.hpp"

#include <optional>

namespace vuro::installer {

// The window as the start state gives it; `banner` is the decoded picture, none to hide it.
ui::WindowSpec setup_window_spec(const StartState& state, const std::optional<ui::Image>& banner);

int run_setup(ui::Toolkit& toolkit, const StartState& state, const InstallServices& services);

} // namespace vuro::installer
