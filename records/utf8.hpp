// Whether bytes are well-formed UTF-8 (texts from files and archives that may be in another
// encoding).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vuro::records {

bool is_utf8(std::string_view bytes);

// The length of the sequence that starts at `at` (1 to 4 bytes: a lead byte and its
// continuation bytes); 0 when the sequence is malformed or cut off by the end of the bytes.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at);

// The code point of the sequence at `at`, advancing `at` past it; nullopt (and one byte on)
// for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at);
// Characters of UTF-8 text (a malformed byte counts as one).
std::size_t utf8_length(std::string_view text);

} // namespace vuro::records
