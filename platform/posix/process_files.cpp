/*
 * Clears away files whose names carry the id of a process that no longer exists.
 */
#include "platform/posix/process_files.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vuro::posix {

bool process_gone(long pid) {
    // Signal 0 only asks whether the process exists. A refusal for lack of rights means it does,
    // hence the test for ESRCH. Ids of 0 and below would address process groups.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void remove_files_of_dead_processes(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    for (const auto& item : std::filesystem::directory_iterator(where, error)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const char* digits = name.data() + prefix.size();
        const char* end = name.data() + name.size();
        long pid = 0;
        const auto [after, failed] = std::from_chars(digits, end, pid);
        // With prefix ".print-", ".print-123-0" yields 123; names without a readable number stay.
        if (failed == std::errc() && after != digits && process_gone(pid))
            ::unlink(item.path().c_str());
    }
}

} // namespace vuro::posix
