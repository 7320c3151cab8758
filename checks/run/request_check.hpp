// What the run checks before it rewrites anything in the file named as its request file: that
// the file is a request file (lines of at most 139 bytes, no control bytes, records whose
// fixed fields are in their forms), and, record by record, that a record fits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuro::checks {

// Why the file at the host path is not a request file, or nullopt when it is one (or cannot
// be read, which the open reports). A file of only blank lines is a request file of no request.
std::optional<std::string> request_file_fault(std::string_view host_path);

// Whether the record's fixed fields are in their forms: a bank code of two digits, check
// numbers and count of six digits, a total of nine digits, "." and two digits, a status word
// the run writes and a status code "7" or "9", each of them but the bank code also all blank.
// (A community code that names no folder is a request of its own: it is marked "FILE ERR".)
bool is_request_record(std::string_view record);

// Whether a record of the request file at the host path holds the outcome of a print (status
// code "7"), which the file must never lose; true too when the file cannot be read whole.
bool holds_printed_outcome(std::string_view host_path);

} // namespace vuro::checks
