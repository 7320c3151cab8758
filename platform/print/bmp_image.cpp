#include "platform/print/bmp_image.hpp"

#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace vuro::print {

namespace {
constexpr int k_max_side = 8192;
}

std::optional<RgbImage> read_bmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 1u << 30));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        width > k_max_side || height > k_max_side)
        return std::nullopt;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 3), &stbi_image_free);
    if (!pixels || width <= 0 || height <= 0)
        return std::nullopt;
    RgbImage image{width, height, {}};
    image.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 3);
    return image;
}

} // namespace vuro::print
