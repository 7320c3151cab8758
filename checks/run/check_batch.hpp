// The check-run step of a request (modes "5 " and "7 " with new numbers): the checks of the
// request's vouchers formatted into a new work file from the number after the bank's last
// check used, then the work file read back and printed. When the pages cannot be printed,
// the run takes its own checks back: their register records are deleted, the records they
// replaced put back and the vouchers they marked paid restored.
#pragma once

#include "checks/run/run_context.hpp"

namespace vuro::checks {

// Leaves checks_printed, checks_formatted, the range, count and total of the run and its
// work file's path; "CANCELLED" in the status word when the printer choice was abandoned.
// Returns JobStart::ready unless the print job could not be started or its printer chosen:
// the run's checks are then taken back and the caller marks the request before the run ends.
// `status_word` is the word of a printed request ("PRINTED", "REPRINTED"). The bank
// account's last check used is stored before the pages are saved; the journal is left for
// the caller to clear once the request's outcome is written.
JobStart run_checks(RunContext& ctx, std::string_view status_word);

// Takes back the checks of the request's run as its journal records them (take_back.hpp) and
// deletes the journal; a journal that could not be settled stays for the next run.
void remove_own_checks(RunContext& ctx);

} // namespace vuro::checks
