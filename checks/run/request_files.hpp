// The data files of a request: opened in the host's order with the first reads that tell
// whether the request can be printed at all, and closed again after it with its work file
// settled.
#pragma once

#include "checks/run/run_context.hpp"

namespace vuro::checks {

// Opens the files of the data folder in the block. False ("FILE ERR") when a file did not
// open, the system control or community record or the bank account is missing, or the bank
// has no selected voucher; the files that did open stay open for close_data_files. A file
// that did not open or could not be read is named on standard error with its status. CSHKRN
// failing to open is no error here. Fills the block's community name and bank code.
bool open_data_files(RunContext& ctx);

// Closes the request's files; deletes the work file in modes "6 " and "8 ", and in modes
// "5 " and "7 " when the request failed ("9"), else closes it; the work file's path becomes
// blank.
void close_data_files(RunContext& ctx);

} // namespace vuro::checks
