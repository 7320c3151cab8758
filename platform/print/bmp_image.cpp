/*
 * Looks for the two bytes "BM" at the start of a file before handing its path to the shared
 * picture decoder.
 */
#include "platform/print/bmp_image.hpp"

#include <fstream>

namespace vuro::print {

std::optional<RgbImage> read_bmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    if (!in.read(magic, 2) || magic[0] != 'B' || magic[1] != 'M')
        return std::nullopt;
    return ui::read_image(path);
}

} // namespace vuro::print
