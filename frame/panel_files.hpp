// The host's panel files: "VURO.PAN", the main one that both programs open at start and
// make active again at the end, and "AP.PAN" of the bank set-up. A file that does not open
// shows "<name> File Open Error" and the program goes on.
#pragma once

#include "frame/frame.hpp"

namespace vuro::frame {

void open_vuro_pan(Frame& frame);
// Opens "VURO.PAN" and activates it, whether or not the open succeeded.
void use_vuro_pan(Frame& frame);
void open_ap_pan(Frame& frame);
void use_ap_pan(Frame& frame);

} // namespace vuro::frame
