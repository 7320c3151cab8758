// What the run checks before it rewrites anything in the file named as its request file:
// that the file is a request file, of lines of at most 139 bytes without control bytes, one of
// them at least a request: of a community whose data folder is there, or of a bank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuro::checks {

// Why the file at the host path is not a request file, or nullopt when it is one (or cannot
// be read, which the open reports). A file of only blank lines is a request file of no request.
// In a request file every line that names a community is a request, whatever the host put in
// its other fields: a bank code that is not on file makes it "FILE ERR", a range that names no
// check is refused, and the fields that the run keeps or overwrites are the host's.
std::optional<std::string> request_file_fault(std::string_view host_path);

// Whether a record of the request file at the host path holds the outcome of a print (status
// code "7"), which the file must never lose; true too when the file cannot be read whole.
bool holds_printed_outcome(std::string_view host_path);

} // namespace vuro::checks
