// A file status for messages: "22", "9D"; a second byte that does not print as "9/<number>".
#pragma once

#include "platform/files/status.hpp"

#include <string>

namespace vuro::hostdata {

inline std::string status_text(files::FileStatus status) {
    const auto second = static_cast<unsigned char>(status.second());
    if (second < 0x21 || second > 0x7E)
        return std::string(1, status.first()) + "/" + std::to_string(second);
    return std::string(status.text());
}

} // namespace vuro::hostdata
