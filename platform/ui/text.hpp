// Record bytes are Windows-1252 text; windows show UTF-8. Printable ASCII is the same in
// both; a NUL byte shows as a blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuro::ui {

std::string utf8_from_1252(std::string_view bytes);
// The Windows-1252 bytes of the text; nullopt when a character has none (or the text is no
// UTF-8).
std::optional<std::string> windows_1252_from_utf8(std::string_view text);
// Characters of UTF-8 text (a malformed byte counts as one).
std::size_t utf8_length(std::string_view text);

} // namespace vuro::ui
