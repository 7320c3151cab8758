// CSHACT.DAT, the bank accounts of the community, one per code "01" to "99": the scan that
// fills missing codes with empty slots, the read for editing, the write of a new account, the
// save that merges the user's changes with those made meanwhile at another station, and the
// delete. Every read that only looks takes no lock; a save or a delete locks the record only
// for its own re-read and the write that follows at once.
#pragma once

#include "bank/bank_context.hpp"

#include <string>
#include <string_view>

namespace vuro::bank {

inline constexpr std::string_view k_unused_bank_name{"* Unused Bank *"};
inline constexpr std::string_view k_undefined_bank_name{"* Undefined *"};

// True for the codes of bank accounts, "01" to "99".
bool is_bank_code(std::string_view code);
// True for the names of the two kinds of empty slot.
bool is_slot_name(std::string_view bank_name);
// The record the scan writes for a code without an account.
std::string empty_bank_slot(std::string_view code);

// Opens the file for input and output, creating it empty when it does not exist.
files::FileStatus open_bank_accounts_file(BankContext& ctx);
void close_bank_accounts_file(BankContext& ctx);

// Reads every account in code order and sets no_bank. Unless the run may not change data,
// writes an empty slot for each code below the highest that has no account; a slot that
// cannot be written is reported once (the file-error box), and the run goes on. Records whose
// code is not "01"-"99" are passed over.
void scan_bank_accounts(BankContext& ctx);

// The account whose code is in the record area, read without lock. Found: both copies and
// mode "C". Not found ("23"): an edited copy of spaces with zeros at 10-26, mode "A". Any
// other status leaves everything as it was; the caller shows it.
files::FileStatus read_bank_for_edit(BankContext& ctx);

// What became of a save or a delete. `not_stored` has shown its message; the window stays.
enum class SaveResult : std::uint8_t { stored, not_stored };

// Writes the new account in the record area and reads it back.
SaveResult write_bank_record(BankContext& ctx);
// Stores the user's version in the record area merged with the account as stored now. A
// conflict stores nothing and leaves the stored account in the record area and both copies.
SaveResult rewrite_bank_record(BankContext& ctx);

// "OK to delete ?"; true for Yes.
bool confirm_delete(BankContext& ctx);
// Deletes the account whose code is in the record area: the highest code is removed with its
// MICR record; any other keeps its slot under the name "* Undefined *".
SaveResult delete_bank_record(BankContext& ctx);

// The code of the next account: the first code from "01" that has no record, 100 when every
// code up to "99" has one. After a complete scan that is the number of accounts plus one.
int count_bank_records(BankContext& ctx);

} // namespace vuro::bank
