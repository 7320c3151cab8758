#include "frame/panel_calls.hpp"

namespace vuro::frame {

void open_panel_file(Frame& frame) {
    frame.return_code =
        frame.platform.panels.call(panels::FunctionCode::open_panel_file, frame.sp2_file_block);
}

void activate_panel_file(Frame& frame) {
    frame.return_code =
        frame.platform.panels.call(panels::FunctionCode::activate_panel_file, frame.sp2_null_block);
}

void end_panel_library(Frame& frame) {
    frame.return_code = frame.platform.panels.call(panels::FunctionCode::end, frame.sp2_null_block);
}

} // namespace vuro::frame
