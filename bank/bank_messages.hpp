// The bank set-up's information boxes: one or two lines through the frame's box.
#pragma once

#include "bank/bank_context.hpp"
#include "frame/messages.hpp"

#include <string_view>

namespace vuro::bank {

inline void show_lines(BankContext& ctx, std::string_view line_1, std::string_view line_2 = {}) {
    frame::show_message_lines(ctx.frame, line_1, line_2);
}

} // namespace vuro::bank
