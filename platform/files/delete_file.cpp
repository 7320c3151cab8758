#include "platform/files/file.hpp"

#include "platform/files/file_system.hpp"
#include "platform/files/lock_file.hpp"

namespace vuro::files {

FileStatus delete_file(std::string_view host_path) {
    std::filesystem::path path = os_path(host_path);
    if (!file_present(path)) return status::file_missing;
    // A handle that has the file open holds the open lock: the file stays.
    std::filesystem::path lock_path = companion(path, ".lck");
    LockFile locks;
    if (locks.open(lock_path, false) && locks.lock_open(true) != LockFile::Result::acquired)
        return status::file_locked;
    if (!remove_if_present(path)) return status::open_not_permitted;
    remove_if_present(companion(path, "-wal"));
    remove_if_present(companion(path, "-shm"));
    if (locks.is_open()) remove_if_present(lock_path);
    return status::ok;
}

}  // namespace vuro::files
