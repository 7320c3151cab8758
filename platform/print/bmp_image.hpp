// Signature images: BMP files, decoded as every picture of the system is (ui::read_image).
#pragma once

#include "platform/ui/image.hpp"

#include <filesystem>
#include <optional>

namespace vuro::print {

using RgbImage = ui::Image;

// The image of a BMP file; nullopt when the file cannot be read, is no BMP, or is larger
// than 8,192 pixels either way.
std::optional<RgbImage> read_bmp(const std::filesystem::path& path);

} // namespace vuro::print
