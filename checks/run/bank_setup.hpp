// The bank account of a request in the run: its MICR record, its G/L account and last check
// used taken into the run, and the last check used stored after a print run.
#pragma once

#include "checks/run/run_context.hpp"

#include <string>

namespace vuro::checks {

enum class MicrSetup : std::uint8_t { ready = 0, no_micr = 1 };

// Reads the bank account again and its MICR record. In modes "5 " and "7 " the layout comes
// from the print options, and a bank without a readable MICR record answers no_micr; in mode
// "8 " the MICR record does not matter. Takes the account's G/L account, bank code and last
// check used into the run and the block.
MicrSetup test_micr_setup(RunContext& ctx);

// Stores the last check number the run used (the one before ctx.check_number) as the bank
// account's last check used, under the account's lock (a bounded wait while another station
// holds it), when the account still holds the number the run started from or one behind the
// run's last. A number that another station set ahead of the run's checks is kept, and said on
// standard error. False when it could not be stored (an account that is gone needs nothing).
bool update_last_check_used(RunContext& ctx);

} // namespace vuro::checks
