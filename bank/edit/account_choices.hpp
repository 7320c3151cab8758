// Two buttons of the bank account window that open windows of their own: the choice of the
// G/L account in the account chooser (also F4 in the G/L account and sub-account fields), and
// the MICR and signature set-up of the account.
#pragma once

#include "bank/bank_context.hpp"
#include "bank/edit/account_window.hpp"

namespace vuro::bank {

// The account chosen becomes the bank account's G/L account, with its sub-account and
// description in the window and the cursor on the G/L account. Nothing changes when nothing
// was chosen, the account is no longer on file ("Account not on file") or it is the
// prepaid-assessments account (its own message).
void pick_gl_account(BankContext& ctx, AccountWindow& window);

// The MICR set-up of a bank account on file; an account not saved yet gets a message.
void open_micr_window(BankContext& ctx);

} // namespace vuro::bank
