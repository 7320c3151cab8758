// Record bytes are Windows-1252 text; windows show UTF-8. The records' codec, under the names
// the window code uses.
#pragma once

#include "records/utf8.hpp"
#include "records/windows_1252.hpp"

namespace vuro::ui {

using records::utf8_from_1252;
using records::utf8_length;
using records::windows_1252_from_utf8;

} // namespace vuro::ui
