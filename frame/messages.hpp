// Message boxes through the host's message-box program: an information box and a yes/no
// question on the frame's two message lines. Each box shows "[" and the first 79 characters
// of each line, leaves the reply in return_code and blanks message_text_2 afterwards.
#pragma once

#include "frame/frame.hpp"

#include <string>
#include <string_view>

namespace vuro::frame {

inline constexpr std::string_view k_message_title{"[SY - VURO MESSAGE]"};

// "[" and the first 79 characters of the text, 80 characters in all.
std::string box_line(std::string_view text);

// An information box with an OK button.
void show_message(Frame& frame);
// The same box under the name the print routines' callers use.
inline void show_message_and_reset(Frame& frame) {
    show_message(frame);
}
// A yes/no question; true when the reply is 1 (Yes). Any other reply is No.
bool ask_yes_no(Frame& frame);

// The bank set-up's canned boxes.
void show_required_entries_message(Frame& frame);
void show_access_right_message(Frame& frame);
// Keeps the caller's second line.
void show_account_not_on_file(Frame& frame);

// An information box with these two lines.
void show_message_lines(Frame& frame, std::string_view line_1, std::string_view line_2 = {});
// A save that met another station's lock for longer than it waits.
void show_record_in_use_message(Frame& frame);

} // namespace vuro::frame
