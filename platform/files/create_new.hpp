// Creating a file under a name that no other file has yet, for files that must never replace
// an existing one (the check run's work files).
#pragma once

#include "platform/files/status.hpp"

#include <string_view>

namespace vuro::files {

// Creates an empty file at the host path, atomically, only when no entry of that name exists:
// "00" created, "22" the name is taken, "37" not permitted, "30" any other failure.
FileStatus create_new_file(std::string_view host_path);

} // namespace vuro::files
