// Loading a host file from JSON lines.
#pragma once

#include "records/field.hpp"

#include <istream>
#include <string_view>

namespace vuro::hostdata {

// Creates or replaces the host file `host_path` of `layout` from `lines`, one record object
// a line (record_json.hpp). In a relative file line N is record N; a blank line leaves its
// record number out; elsewhere blank lines are skipped. The new file is built in a temporary
// folder beside the target and moved into place only once every line is loaded, after the old
// file has been deleted through the file handler (refused while another handle has it open).
// Throws Error with the line and field of the first bad line (a record the file refuses, such
// as a duplicate key, included); the old file is then left exactly as it was.
void load(std::string_view host_path, const records::Layout& layout, std::istream& lines);

} // namespace vuro::hostdata
