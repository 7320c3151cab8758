// The run-time's file-exists check: size and time of last change of a host file.
#pragma once

#include <cstdint>
#include <string_view>

namespace vuro::runtime {

struct FileDetails {
    std::uint64_t size = 0;
    std::uint8_t day = 0, month = 0;
    std::uint16_t year = 0;
    std::uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

struct FileCheck {
    std::int32_t result = 0; // 0: the file exists; otherwise the details are clear
    FileDetails details;
};

inline constexpr std::int32_t k_file_not_found = 35;

// Checks the file that a host path names. Only a regular file counts as existing.
FileCheck check_file_exist(std::string_view host_path);

} // namespace vuro::runtime
