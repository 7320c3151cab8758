// Whether bytes are well-formed UTF-8 (texts from files and archives that may be in another
// encoding).
#pragma once

#include <cstddef>
#include <string_view>

namespace vuro::records {

bool is_utf8(std::string_view bytes);

// The length of the sequence that starts at `at` (1 to 4 bytes: a lead byte and its
// continuation bytes); 0 when the sequence is malformed or cut off by the end of the bytes.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at);

} // namespace vuro::records
