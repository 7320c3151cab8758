// The procedures of the bank list window: its rows, the choice of an account, the addition
// of one, leaving and the printing of the list through the host program SYOBJ\PRTBNK.
#pragma once

#include "bank/bank_context.hpp"
#include "bank/list/list_window.hpp"

namespace vuro::bank {

// Loads the rows; opened from the account window, the add button is hidden.
void fill_bank_list_window(BankContext& ctx, ListWindow& window);
// Enter takes the cursor row, button 351 the selected row: that code in change mode.
void select_listed_bank(BankContext& ctx, ListWindow& window);
// The next code in add mode, unless the right to add is missing or 99 accounts exist.
void add_bank_account(BankContext& ctx, ListWindow& window);
// Leaves the list; Esc leaves as a closed window does.
void close_bank_list(ListWindow& window);
// Closes the data files, calls SYOBJ\PRTBNK with the host block and opens them again; the
// list stays open. Files that do not open again end the run.
void print_bank_list(BankContext& ctx, ListWindow& window);

} // namespace vuro::bank
