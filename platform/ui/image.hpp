// Pictures as our own RGB buffers, decoded the same way for every back end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vuro::ui {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows top first, three bytes a pixel
};

// The picture of a BMP, JPEG or PNG file; nullopt when the file cannot be read, is none of
// these, or is larger than 8,192 pixels either way.
std::optional<Image> read_image(const std::filesystem::path& path);

} // namespace vuro::ui
