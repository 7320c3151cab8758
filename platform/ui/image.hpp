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

// The largest picture decoded: a side in pixels, and the file's size.
inline constexpr int k_max_image_side = 8192;
inline constexpr std::uintmax_t k_max_image_file_size = 64 * 1024 * 1024;

// False for a picture file beyond those limits, judged by its size and its header alone
// (nothing more of it is read); a file whose header is no picture's is left to the decoder.
bool image_within_limits(const std::filesystem::path& path);

// The picture of a BMP, JPEG or PNG file; nullopt when the file cannot be read, is none of
// these, or is beyond the limits (checked before the file is read).
std::optional<Image> read_image(const std::filesystem::path& path);

} // namespace vuro::ui
