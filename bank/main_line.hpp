// The run of the bank set-up from the host's start to the exit code: the frame's start, the
// workstation settings, the data files, the bank list and the bank account window in turn
// until the user leaves the list, the host's operating cash account, the close and the end.
#pragma once

#include "bank/bank_context.hpp"

namespace vuro::bank {

// Ends the run (does not return).
[[noreturn]] void bank_setup_main(BankContext& ctx);

// The normal end from wherever the run is: closes the data files, makes AP.PAN active again
// and ends through the frame, whose end call's reply is the exit code.
[[noreturn]] void end_bank_run(BankContext& ctx);

// One turn of the main loop: the bank list (skipped while no account exists), then at most
// one bank account window. Sets end_of_run when the user left the list.
void bank_main_cycle(BankContext& ctx);

} // namespace vuro::bank
