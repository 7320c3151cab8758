/*
 * Answers whether a host path names a regular file and, if so, fills in its size and local
 * modification time. On failure it returns before the details are touched, so they keep their zero
 * defaults.
 */
#include "platform/runtime/file_exist.hpp"

#include "platform/files/file.hpp"

#include <ctime>
#include <sys/stat.h>

namespace vuro::runtime {

FileCheck check_file_exist(std::string_view host_path) {
    FileCheck check;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as existing.
    if (::stat(files::os_path(host_path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        check.result = k_file_not_found;
        return check;
    }
    std::tm local{};
    localtime_r(&info.st_mtim.tv_sec, &local);
    FileDetails& d = check.details;
    d.size = static_cast<std::uint64_t>(info.st_size);
    d.day = static_cast<std::uint8_t>(local.tm_mday);
    // tm counts months from 0 and years from 1900, hence the two offsets.
    d.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    d.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    d.hours = static_cast<std::uint8_t>(local.tm_hour);
    d.minutes = static_cast<std::uint8_t>(local.tm_min);
    d.seconds = static_cast<std::uint8_t>(local.tm_sec);
    // One hundredth of a second is 10,000,000 ns and the division rounds down: 987,654,321 ns
    // gives 98.
    d.hundredths = static_cast<std::uint8_t>(info.st_mtim.tv_nsec / 10'000'000);
    return check;
}

} // namespace vuro::runtime
