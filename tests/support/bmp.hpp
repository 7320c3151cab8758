// A 24-bit BMP for tests: its left half in one colour, its right half in another.
#pragma once

#include <cstdint>
#include <string>

namespace vuro::test {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline std::string two_colour_bmp(int width, int height, Rgb left, Rgb right) {
    // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
    const int row_bytes = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row_bytes * height;
    // The zero fill supplies the row padding and the header fields not set below, among them
    // compression, where 0 means uncompressed.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Writes the low count bytes of value, lowest first, as BMP headers are little-endian.
    auto put = [&](int at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    // A positive height stores the bottom row first, which changes nothing here since all rows are
    // alike.
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With an odd width the middle column goes right: width 5 gives 2 left, 3 right.
            const Rgb& ink = x < width / 2 ? left : right;
            const int at = 54 + y * row_bytes + x * 3; // BMP pixels are blue, green, red
            bytes[static_cast<std::size_t>(at)] = static_cast<char>(ink.blue);
            bytes[static_cast<std::size_t>(at + 1)] = static_cast<char>(ink.green);
            bytes[static_cast<std::size_t>(at + 2)] = static_cast<char>(ink.red);
        }
    return bytes;
}

} // namespace vuro::test
