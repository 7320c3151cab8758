/*
 * Decodes a picture file, read whole into memory, into tightly packed RGB rows, checking the
 * header's dimensions before any pixel is decoded.
 */
#include "platform/ui/image.hpp"

#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace vuro::ui {

namespace {
constexpr int k_max_side = 8192;
}

std::optional<Image> read_image(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // stb takes the length as an int, so it is capped at 2^30 to keep the cast from overflowing.
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 1u << 30));
    int width = 0, height = 0, channels = 0;
    if (size == 0 || !stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        width <= 0 || height <= 0 || width > k_max_side || height > k_max_side)
        return std::nullopt;
    // The final 3 makes stb convert grey or alpha pictures to RGB, so the buffer holds exactly
    // width * height * 3 bytes.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 3), &stbi_image_free);
    if (!pixels)
        return std::nullopt;
    Image image{width, height, {}};
    image.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 3);
    return image;
}

} // namespace vuro::ui
