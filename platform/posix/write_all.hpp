// Writing a whole buffer to a file descriptor, as one call that the layers share.
#pragma once

#include <string_view>

namespace vuro::posix {

// Writes every byte, going on after an interrupted or partial write. False on a failure, with
// errno telling why.
bool write_all(int fd, std::string_view bytes);

} // namespace vuro::posix
