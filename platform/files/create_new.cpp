#include "platform/files/create_new.hpp"

#include "platform/files/file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vuro::files {

FileStatus create_new_file(std::string_view host_path) {
    const std::filesystem::path path = os_path(host_path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return status::duplicate_key;
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return status::open_not_permitted;
        return status::permanent_error;
    }
    return ::close(fd) == 0 ? status::ok : status::permanent_error;
}

} // namespace vuro::files
