// The bank list window BANKBRW: the list of the community's bank accounts, from which the
// user chooses an account to change, asks for a new one, prints the list or leaves.
#pragma once

#include "bank/bank_context.hpp"
#include "platform/panels/blocks.hpp"

namespace vuro::bank {

inline constexpr int k_leave_list_key = 353;

struct ListOutcome {
    bool opened = false; // false when the panel is not available
    int key = 0;         // the key word of the last converse
};

// Runs the window to its end. A choice leaves edit_mode "C" and selected_bank_code; an
// accepted addition leaves "A" and the new code.
ListOutcome run_bank_list_window(BankContext& ctx);

} // namespace vuro::bank
