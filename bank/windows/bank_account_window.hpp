// The bank account window BANKM3: one bank account of the community, with the buttons that
// save it, delete it, switch to another one and start the signature utility.
#pragma once

#include "bank/bank_context.hpp"

namespace vuro::bank {

// Runs the window for the account that edit_mode and selected_bank_code name, until a save,
// a delete or a closing key ends it. A panel that is not available shows nothing.
void run_bank_account_window(BankContext& ctx);

} // namespace vuro::bank
