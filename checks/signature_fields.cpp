#include "checks/signature_fields.hpp"

namespace vuro::checks {

// No signature image is prepared yet: the forms print as the form file lays them out, and
// their image fields are neither set nor put back.
void place_signatures(RunContext&) {}

void close_signature_form(RunContext&) {}

} // namespace vuro::checks
