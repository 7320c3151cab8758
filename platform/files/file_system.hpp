// Small file-system steps that the data files share.
#pragma once

#include "platform/files/status.hpp"

#include <filesystem>
#include <string_view>

namespace vuro::files {

// The companion of a data file: its name with a suffix ("VENDOR.DAT" -> "VENDOR.DAT.lck").
std::filesystem::path companion(const std::filesystem::path& path, std::string_view suffix);
// A temporary name beside `path` for this process ("REQ.TXT.new123").
std::filesystem::path temporary_beside(const std::filesystem::path& path);
// Removes the temporaries beside `path` (with their companions) of processes that are gone.
void remove_dead_temporaries(const std::filesystem::path& path);
bool file_present(const std::filesystem::path& path);
// Removes the file when it is there; false only when it is there and stays.
bool remove_if_present(const std::filesystem::path& path);
// Replaces `target` by `source` and makes the rename durable.
bool rename_durably(const std::filesystem::path& source, const std::filesystem::path& target);
// The status of a failed system call on a file: "37" not permitted, "24" no room (a full disk
// or quota), "30" anything else.
FileStatus status_of_error(int error);

} // namespace vuro::files
