// Dumping a host file as JSON lines.
#pragma once

#include "records/field.hpp"

#include <ostream>
#include <string_view>

namespace vuro::hostdata {

// Writes the records of the host file `host_path` of `layout` to `out`, one object a line
// (record_json.hpp), in prime-key order (relative files: record-number order, with a blank
// line for each missing record number, so that load reads the lines back to the same
// numbers). Throws Error when the file cannot be opened or read.
void dump(std::string_view host_path, const records::Layout& layout, std::ostream& out);

} // namespace vuro::hostdata
