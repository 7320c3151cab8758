#include "bank/micr/image_limits.hpp"

#include "records/codec.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace vuro::bank::micr {

namespace {

// BITMAPFILEHEADER (14 bytes) then the info header: width at 18, height at 22 (4 bytes each,
// little-endian, signed; a negative height is a picture stored top row first).
constexpr std::size_t k_header_length = 26;
constexpr records::Field k_width{"BMP_WIDTH", 18, 4, records::FieldKind::binary_le};
constexpr records::Field k_height{"BMP_HEIGHT", 22, 4, records::FieldKind::binary_le};

std::int64_t signed_32(std::string_view header, const records::Field& field) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(records::get_binary(header, field)));
}

} // namespace

bool image_fits(const std::filesystem::path& file, std::uint64_t file_size) {
    if (file_size > k_max_image_file_size)
        return false;
    std::array<char, k_header_length> bytes{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), bytes.size()))
        return true; // too short for a BMP header: nothing large to read
    const std::string_view header(bytes.data(), bytes.size());
    if (!header.starts_with("BM"))
        return true;
    const std::int64_t width = signed_32(header, k_width);
    const std::int64_t height = std::llabs(signed_32(header, k_height));
    // A picture with no points is left to the decoder to refuse.
    return width <= k_max_image_side && height <= k_max_image_side;
}

} // namespace vuro::bank::micr
