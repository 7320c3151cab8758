// The signature image fields of the MICR forms (layouts "6" and "8") inside a print job: set
// when a job starts or a later request prints into it, put back before the job ends.
#pragma once

#include "checks/run_context.hpp"

namespace vuro::checks {

void place_signatures(RunContext& ctx);
void close_signature_form(RunContext& ctx);

} // namespace vuro::checks
