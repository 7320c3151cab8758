// Run mode "0 ": one sample check on the form that the print options choose, printed
// straight to the print library, so that the check stock can be lined up in the printer.
#pragma once

#include "checks/run/run_context.hpp"

namespace vuro::checks {

// Opens no request file and no data file. The signature fields print "(blank).bmp", whatever
// the print options say. An abandoned printer choice prints nothing and ends no job; a failed
// job start or choice ends the run with its message.
void sample_check_run(RunContext& ctx);

} // namespace vuro::checks
