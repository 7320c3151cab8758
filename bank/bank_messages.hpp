// The bank set-up's information boxes: one or two lines through the frame's box.
#pragma once

#include "bank/bank_context.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"

#include <string_view>

namespace vuro::bank {

inline void show_lines(BankContext& ctx, std::string_view line_1, std::string_view line_2 = {}) {
    frame::put_item(ctx.frame.message_text, line_1);
    frame::put_item(ctx.frame.message_text_2, line_2);
    frame::show_message(ctx.frame);
}

} // namespace vuro::bank
