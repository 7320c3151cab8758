/*
 * Converts record text both ways with one table for 0x80-0x9F; the other bytes equal their code
 * points. Reading replaces what has no character, while writing gives up on the whole text, so a
 * replaced byte does not come back: 0x81 is read as "?" and written as a plain "?".
 */
#include "records/windows_1252.hpp"

#include "records/utf8.hpp"

#include <array>
#include <cstdint>

namespace vuro::records {

namespace {

// Code points of the bytes 0x80-0x9F; 0 where Windows-1252 defines none.
constexpr std::array<char32_t, 32> k_high{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough: the largest code point passed in is 0x2122, from the table.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string utf8_from_1252(std::string_view bytes) {
    std::string out;
    for (char b : bytes) {
        auto byte = static_cast<std::uint8_t>(b);
        if (byte == 0)
            out += ' ';
        else if (byte >= 0x80 && byte < 0xA0)
            append_utf8(out, k_high[byte - 0x80] ? k_high[byte - 0x80] : U'?');
        else
            append_utf8(out, byte);
    }
    return out;
}

std::optional<std::string> windows_1252_from_utf8(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::optional<char32_t> c = next_code_point(text, at);
        if (!c)
            return std::nullopt;
        if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
            out += static_cast<char>(*c);
            continue;
        }
        // The place in the table gives the byte: 0x20AC at 0 becomes 0x80, 0x2122 at 25 becomes
        // 0x99. A code point found nowhere, such as 0x81 itself, has no byte.
        std::size_t i = 0;
        while (i < k_high.size() && k_high[i] != *c)
            ++i;
        if (i == k_high.size() || *c == 0)
            return std::nullopt;
        out += static_cast<char>(0x80 + i);
    }
    return out;
}

} // namespace vuro::records
