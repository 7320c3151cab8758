// The journal of the request being treated (run_journal.hpp), begun from the run's working
// data before its first check takes a number.
#pragma once

#include "checks/run/run_context.hpp"

namespace vuro::checks {

// False when the journal could not be stored: the request must then take no number.
bool begin_request_journal(RunContext& ctx);

} // namespace vuro::checks
