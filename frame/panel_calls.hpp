// The panel-library calls of the frame so far; each leaves the library's result in
// return_code.
#pragma once

#include "frame/frame.hpp"

namespace vuro::frame {

// Opens the panel file that sp2_file_block names.
void open_panel_file(Frame& frame);
// Makes the panel file just opened the active one.
void activate_panel_file(Frame& frame);
// Ends the program's use of the library.
void end_panel_library(Frame& frame);

} // namespace vuro::frame
