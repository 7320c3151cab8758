// The data files of the bank set-up: their opening at start (and again after the bank list
// was printed), their closing, the checked open and close of one file, and the keyed read of a
// G/L account.
#pragma once

#include "bank/bank_context.hpp"

namespace vuro::bank {

// Names and opens every data file, reads COMPFI.DAT's record 1 and HDXACT.DAT's, scans
// the bank accounts and connects the check database. A file that did not open is kept in
// setup_failure (the first one only); a status that the file's check does not let pass ends the
// run.
void open_bank_files(BankContext& ctx);
// Closes every open data file and disconnects the check database.
void close_bank_files(BankContext& ctx);
// Shows the file-error box for the file that failed at set-up; the run then ends normally.
void show_setup_failure(BankContext& ctx);

// Runs the status check of the file when the status does not begin with "0"; answers the status.
files::FileStatus checked_status(BankContext& ctx, const DataFile& file, files::FileStatus status);
// The file named afresh in the data folder and opened in that mode; its status goes through
// the file's check.
files::FileStatus open_data_file(BankContext& ctx, DataFile& file, files::OpenMode mode);
// Closes the file when it is open; its status goes through the file's check.
void close_data_file(BankContext& ctx, DataFile& file);
// Reads the chart of accounts by the account in the record's key (no lock). Not found: the
// description becomes "* Acct undefined *" and the answer is false.
bool read_gl_account(BankContext& ctx);

} // namespace vuro::bank
