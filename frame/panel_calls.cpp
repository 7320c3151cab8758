/*
 * Makes the panel-library calls on the frame's shared blocks, all through call_panels. Opening a
 * dialog is a chain over the window block: the panel's size is read into it, a position is worked
 * out from that size, and the window opens there. The handle that comes back is then kept as text
 * for the window utility.
 */
#include "frame/panel_calls.hpp"

#include "frame/processes.hpp"
#include "records/codec.hpp"

#include <cstdlib>

namespace vuro::frame {

namespace {

// A five-digit screen size of the host block; a blank or bad field reads as 0.
std::int64_t screen_value(const Frame& frame, const records::Field& field) {
    return records::get_digits(panels::view(frame.block), field).value_or(0);
}

} // namespace

std::int32_t call_panels(Frame& frame, panels::FunctionCode code, std::span<char> block) {
    frame.return_code = frame.platform.panels.call(code, block);
    return frame.return_code;
}

void open_panel_file(Frame& frame) {
    call_panels(frame, panels::FunctionCode::open_panel_file, frame.sp2_file_block);
}

void activate_panel_file(Frame& frame) {
    call_panels(frame, panels::FunctionCode::activate_panel_file, frame.sp2_null_block);
}

void end_panel_library(Frame& frame) {
    call_panels(frame, panels::FunctionCode::end, frame.sp2_null_block);
}

void load_panel(Frame& frame) {
    call_panels(frame, panels::FunctionCode::load_panel, frame.sp2_window_block);
}

void get_panel_info(Frame& frame) {
    call_panels(frame, panels::FunctionCode::panel_info, frame.sp2_window_block);
}

void open_window(Frame& frame) {
    call_panels(frame, panels::FunctionCode::open_window, frame.sp2_window_block);
}

void prepare_converse(Frame& frame) {
    call_panels(frame, panels::FunctionCode::prepare_converse, frame.sp2_null_block);
}

void close_window(Frame& frame) {
    call_panels(frame, panels::FunctionCode::close_window, frame.sp2_null_block);
}

void centre_window(Frame& frame) {
    namespace wb = panels::window_block;
    std::int64_t height = panels::get_word(frame.sp2_window_block, wb::height);
    std::int64_t width = panels::get_word(frame.sp2_window_block, wb::width);
    // A screen height of 600 and a panel height of 20 give row (3000 - 100) / 20 = 145. A panel
    // larger than the screen gives a negative position. The 64-bit values keep five times a 32-bit
    // size from overflowing.
    std::int64_t row = (5 * screen_value(frame, host_block::screen_height) - 5 * height) / 20;
    std::int64_t column = (5 * screen_value(frame, host_block::screen_width) - 5 * width) / 40;
    panels::put_word(frame.sp2_window_block, wb::row, static_cast<std::int32_t>(row));
    panels::put_word(frame.sp2_window_block, wb::column, static_cast<std::int32_t>(column));
}

void keep_window_handle(Frame& frame) {
    int handle = panels::get_word(frame.sp2_window_block, panels::window_block::handle);
    // A handle of -123 is kept as "00123".
    frame.window_handle_text = records::digits_text(std::abs(handle), 5);
}

void place_and_open_window(Frame& frame, std::string_view panel_name) {
    records::put_text(frame.sp2_window_block, panels::window_block::name, panel_name);
    // Must come before centre_window, which takes the height and width that this call leaves in
    // the block.
    get_panel_info(frame);
    centre_window(frame);
    open_window(frame);
    keep_window_handle(frame);
    // Runs last because its command line carries the text that keep_window_handle has just stored.
    run_setparnt(frame);
}

} // namespace vuro::frame
