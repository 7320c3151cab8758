// Host utilities started as separate processes, not waited for.
#pragma once

#include "frame/frame.hpp"

namespace vuro::frame {

// Starts frame.process.command. A start that fails (result below 32) keeps 0 and shows
// "Error on creating process " with the command's first 54 characters.
void start_process(Frame& frame);

// Starts the window utility for the window just opened: the installation folder,
// "UTILOBJ\SETPARNT.EXE", a blank, window_handle_text and " /PH:C /VI:T". Failures are ignored.
void run_setparnt(Frame& frame);

} // namespace vuro::frame
