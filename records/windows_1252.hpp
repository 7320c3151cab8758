// Record text is Windows-1252 bytes; windows and the desktop databases take UTF-8. Printable
// ASCII is the same in both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuro::records {

// The UTF-8 text of the bytes; a NUL byte becomes a blank and a byte that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) a "?".
std::string utf8_from_1252(std::string_view bytes);
// The Windows-1252 bytes of the text; nullopt when a character has none (or the text is no
// UTF-8).
std::optional<std::string> windows_1252_from_utf8(std::string_view text);

} // namespace vuro::records
