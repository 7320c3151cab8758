/*
 * Turns a picture file into a packed RGB buffer, settling the cheap questions first. The file's
 * size and header are looked at on disk, then the bytes are read whole, their header is checked
 * again in memory, and only then are they decoded.
 */
#include "platform/ui/image.hpp"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace vuro::ui {

bool image_within_limits(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > k_max_image_file_size)
        return false;
    int width = 0, height = 0, channels = 0;
    // The header of a BMP stored top row first gives its height negative.
    return !stbi_info(path.c_str(), &width, &height, &channels) ||
           (width <= k_max_image_side && std::abs(height) <= k_max_image_side);
}

std::optional<Image> read_image(const std::filesystem::path& path) {
    if (!image_within_limits(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // The decoder takes its length as an int, so the count is capped before the cast.
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 1u << 30));
    int width = 0, height = 0, channels = 0;
    if (size == 0 || !stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        width <= 0 || height == 0 || width > k_max_image_side ||
        std::abs(height) > k_max_image_side)
        return std::nullopt;
    // The last argument asks for three channels whatever the file holds, so a 2 by 2 picture gives
    // 2 * 2 * 3 = 12 bytes and `channels` plays no part in the copy below.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 3), &stbi_image_free);
    if (!pixels)
        return std::nullopt;
    Image image{width, height, {}};
    image.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 3);
    return image;
}

} // namespace vuro::ui
