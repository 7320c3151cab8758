// Files that a process names after itself ("REQ.TXT.new123", ".print-123-0"): a process that
// is killed leaves them behind, and whoever makes such files next removes those of processes
// that are gone.
#pragma once

#include <filesystem>
#include <string_view>

namespace vuro::posix {

// True when no process has this id.
bool process_gone(long pid);

// Removes the files of `folder` named `prefix`, a process id, and an ending that does not go
// on with a digit, whose process is gone. Files of live processes stay.
void remove_files_of_dead_processes(const std::filesystem::path& folder, std::string_view prefix);

} // namespace vuro::posix
