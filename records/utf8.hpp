// Whether bytes are well-formed UTF-8 (texts from files and archives that may be in another
// encoding).
#pragma once

#include <string_view>

namespace vuro::records {

bool is_utf8(std::string_view bytes);

} // namespace vuro::records
