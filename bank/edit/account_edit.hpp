// The procedures of the bank account window: its first-time fill, the checks when the cursor
// leaves the bank code, G/L account or sub-account field, and its buttons' actions. Each works
// on the record area of CSHACT.DAT, its two copies and the window's areas, between two
// converses; the save, the delete and the closing keys set the window's close flag.
#pragma once

#include "bank/bank_context.hpp"
#include "bank/edit/account_window.hpp"

namespace vuro::bank {

// Sets the states for the run's options and loads the chosen account (mode "C") or sets up a
// new one under the selected code.
void fill_bank_window(BankContext& ctx, AccountWindow& window);

// The window's fields that follow the record area, before and after every converse.
void record_to_bank_panel(BankContext& ctx, AccountWindow& window);
void bank_panel_to_record(BankContext& ctx, AccountWindow& window);

// The check of the field the cursor left (fields 1, 8, 9; none for the others).
void bank_field_exit(BankContext& ctx, AccountWindow& window, int field_left);

void check_bank_code_field(BankContext& ctx, AccountWindow& window);
void check_gl_account_field(BankContext& ctx, AccountWindow& window);
void check_sub_account_field(BankContext& ctx, AccountWindow& window);
// The store-id box (field 19): always ticked for the default bank account; the store id and
// its caption are shown while it is ticked.
void check_store_id_box(BankContext& ctx, AccountWindow& window);

// A blank account in add mode, the bank code open for input.
void new_bank_record(BankContext& ctx, AccountWindow& window);

// The record check, the access right, the store id's uniqueness, then the write or the
// merged rewrite; only when the account was stored do its store id and master entry follow
// and the window close.
void save_bank_account(BankContext& ctx, AccountWindow& window);
// The access right, "OK to delete ?", then the delete, which also gives the code's store id
// back (its row of the check database is removed).
void delete_bank_account(BankContext& ctx, AccountWindow& window);
// Starts "UTILOBJ\SIGACTIV.EXE" of the installation folder; without it the signature set-up
// is turned off and its button hidden.
void start_signature_utility(BankContext& ctx, AccountWindow& window);

} // namespace vuro::bank
