// Signature images: BMP files decoded with stb_image.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace vuro::print {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // rows top first, three bytes a pixel
};

// The image of a BMP file; nullopt when the file cannot be read, is no BMP, or is larger
// than 8,192 pixels either way.
std::optional<RgbImage> read_bmp(const std::filesystem::path& path);

} // namespace vuro::print
