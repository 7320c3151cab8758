#include "platform/files/file_system.hpp"

#include "platform/posix/process_files.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vuro::files {

std::filesystem::path companion(const std::filesystem::path& path, std::string_view suffix) {
    std::string name = path.string();
    name += suffix;
    return name;
}

std::filesystem::path temporary_beside(const std::filesystem::path& path) {
    return companion(path, ".new" + std::to_string(getpid()));
}

void remove_dead_temporaries(const std::filesystem::path& path) {
    posix::remove_files_of_dead_processes(path.parent_path(), path.filename().string() + ".new");
}

bool file_present(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool remove_if_present(const std::filesystem::path& path) {
    // A file that is already gone counts as success.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool rename_durably(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (::rename(source.c_str(), target.c_str()) != 0)
        return false;
    std::filesystem::path folder = target.parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // renamed; the folder just cannot be synced
    ::fsync(fd);
    ::close(fd);
    return true;
}

FileStatus status_of_error(int error) {
    if (error == EACCES || error == EPERM || error == EROFS || error == ELOOP)
        return status::open_not_permitted;
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return status::boundary;
    return status::permanent_error;
}

} // namespace vuro::files
