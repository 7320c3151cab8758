/*
 * Opens the host's panel files by name through the shared file block. Activation passes no name,
 * so it has to follow the open it belongs to.
 */
#include "frame/panel_files.hpp"

#include "frame/messages.hpp"
#include "frame/panel_calls.hpp"
#include "records/codec.hpp"

#include <algorithm>
#include <string>

namespace vuro::frame {

namespace {

void open_named_panel_file(Frame& frame, std::string_view name) {
    // Clears what an earlier open left in the block, while the first 12 bytes keep their values.
    std::fill(frame.sp2_file_block.begin() + 12, frame.sp2_file_block.end(), '\0');
    records::put_text(frame.sp2_file_block, panels::file_block::file_name, name);
    open_panel_file(frame);
    // The block's status field decides, not return_code, which the message box overwrites with its
    // reply.
    if (records::get_binary({frame.sp2_file_block.data(), frame.sp2_file_block.size()},
                            panels::file_block::status) != 0) {
        frame.message_text = fixed_text(std::string(name) + " File Open Error", k_message_width);
        show_message(frame);
    }
}

} // namespace

void open_vuro_pan(Frame& frame) {
    open_named_panel_file(frame, "VURO.PAN");
}

void use_vuro_pan(Frame& frame) {
    open_vuro_pan(frame);
    activate_panel_file(frame);
}

void open_ap_pan(Frame& frame) {
    open_named_panel_file(frame, "AP.PAN");
}

void use_ap_pan(Frame& frame) {
    open_ap_pan(frame);
    activate_panel_file(frame);
}

} // namespace vuro::frame
