// The size of a signature image, taken from its header before the picture is read: a picture
// far beyond what a check or a window shows would take the program's memory.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vuro::bank::micr {

inline constexpr std::int64_t k_max_image_side = 8192;                   // points either way
inline constexpr std::uint64_t k_max_image_file_size = 64 * 1024 * 1024; // bytes

// True when the file of `file_size` bytes is within the limits, and so is the picture that a
// BMP header declares (other files by their size alone).
bool image_fits(const std::filesystem::path& file, std::uint64_t file_size);

} // namespace vuro::bank::micr
