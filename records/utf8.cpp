/*
 * Checks text by stepping from one lead byte to the next, each step as long as the sequence just
 * measured.
 */
#include "records/utf8.hpp"

namespace vuro::records {

bool is_utf8(std::string_view bytes) {
    // Empty text passes.
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = utf8_sequence_length(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The byte at `at` is read before any check, so `at` must be below the size.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
    auto lead = static_cast<unsigned char>(bytes[at]);
    // 0xC3 >> 5 is 6, so two bytes; 0x80 fits no pattern and gives 0.
    std::size_t length = lead < 0x80          ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(bytes[at + k]) >> 6) != 0x2)
            return 0;
    return length;
}

} // namespace vuro::records
