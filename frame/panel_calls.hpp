// The panel-library calls of the frame; each leaves the library's result in return_code.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace vuro::frame {

// Any library call on `block`; answers the library's result, which it also leaves in return_code.
std::int32_t call_panels(Frame& frame, panels::FunctionCode code, std::span<char> block);

// Opens the panel file that sp2_file_block names.
void open_panel_file(Frame& frame);
// Makes the panel file just opened the active one.
void activate_panel_file(Frame& frame);
// Ends the program's use of the library.
void end_panel_library(Frame& frame);

// On sp2_window_block, whose panel name (+50) the caller has set:
void load_panel(Frame& frame);     // code 0
void get_panel_info(Frame& frame); // code 34: id, height, width, own row and column
void open_window(Frame& frame);    // code 33 at the block's row and column, with its title
// On sp2_null_block:
void prepare_converse(Frame& frame); // code 3
void close_window(Frame& frame);     // code 12: the most recently opened window

// Row and column that centre the panel of sp2_window_block's height and width on the screen
// of the host block's screen height and width: (5 S1 - 5 H) / 20 and (5 S2 - 5 W) / 40,
// truncated toward zero, into +26 and +24.
void centre_window(Frame& frame);
// The window handle that the last open returned, without its sign, as five digits.
void keep_window_handle(Frame& frame);
// Panel name into sp2_window_block +50; get_panel_info, centre_window, open_window,
// keep_window_handle and run_setparnt: the placing and opening of every dialog's window.
void place_and_open_window(Frame& frame, std::string_view panel_name);

} // namespace vuro::frame
