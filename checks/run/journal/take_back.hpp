// Taking back the checks of a request as its journal records them: the register records of
// its numbers deleted and the records they replaced put back, the paid marks of its vouchers
// restored, and the bank account's last check used set back when it still holds the run's
// last number. The same for a run that fails and for the journal of a run that was killed.
#pragma once

#include "checks/run/data/data_files.hpp"
#include "checks/run/journal/run_journal.hpp"

namespace vuro::checks {

// APOPEN, APCHKF and CSHACT of `data` open for input and output. False when a record could
// not be read or stored: the journal must then stay for a later try.
bool take_back(DataFiles& data, const JournalEntry& entry);

} // namespace vuro::checks
