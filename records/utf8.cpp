/*
 * Walks text one sequence at a time: utf8_sequence_length alone decides what is malformed, and the
 * check, the decoder and the count all go by its answer.
 */
#include "records/utf8.hpp"

#include <cstdint>

namespace vuro::records {

bool is_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = utf8_sequence_length(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// `at` must lie inside the bytes, because the lead byte is read before any length is compared.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
    auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(bytes[at + k]) >> 6) != 0x2)
            return 0;
    return length;
}

std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::size_t length = utf8_sequence_length(text, at);
    if (length == 0) {
        // The one byte on lets a loop over malformed text reach its end.
        ++at;
        return std::nullopt;
    }
    // The shift leaves the lead byte's payload bits: for E2 82 AC, 0x7F >> 3 is 0x0F, so c goes
    // from 0x2 to 0x82 to 0x20AC.
    char32_t c = length == 1 ? byte(at) : byte(at) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (byte(at + i) & 0x3F);
    at += length;
    return c;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        next_code_point(text, at);
    return count;
}

} // namespace vuro::records
