// The panel library's function codes and the parameter blocks of the calls that this layer
// serves so far. Binary words are two bytes, most significant first. Every block but the
// null block begins with a status word that the library sets: 0 is success.
//
// File block (94 bytes), functions "open a panel file":
//   OFFSET  SIZE  FIELD      DESCRIPTION
//        0     2  STATUS     set by the library
//        2    10  LENGTHS    five length words 10, 0, 2, 80, 80 (initial value)
//       12     2  OPEN_WORD  set to 0 before each open
//       14    80  FILE_NAME  panel file name, space padded ("VURO.PAN")
//
// Null block (2 bytes, initially two blanks): passed where a function takes no data.
#pragma once

#include "records/field.hpp"

#include <array>
#include <cstdint>

namespace vuro::panels {

enum class FunctionCode : std::uint16_t {
    open_panel_file = 1,
    end = 16,                 // end the program's use of the library
    activate_panel_file = 23, // make the panel file just opened the active one
};

// Status words and results of the library.
inline constexpr std::int32_t k_ok = 0;
inline constexpr std::int32_t k_file_not_found = 1;
inline constexpr std::int32_t k_not_a_panel_file = 2;
inline constexpr std::int32_t k_no_file_opened = 3;
inline constexpr std::int32_t k_unknown_function = 4;

namespace file_block {
inline constexpr std::size_t k_length = 94;
inline constexpr records::Field status{"STATUS", 0, 2, records::FieldKind::binary_be};
inline constexpr records::Field lengths{"LENGTHS", 2, 10};
inline constexpr records::Field open_word{"OPEN_WORD", 12, 2, records::FieldKind::binary_be};
inline constexpr records::Field file_name{"FILE_NAME", 14, 80};

// The block with its length words and zeros elsewhere.
constexpr std::array<char, k_length> initial() {
    std::array<char, k_length> block{};
    constexpr std::uint16_t words[] = {10, 0, 2, 80, 80};
    for (std::size_t i = 0; i < 5; ++i) {
        block[2 + 2 * i] = static_cast<char>(words[i] >> 8);
        block[3 + 2 * i] = static_cast<char>(words[i] & 0xFF);
    }
    return block;
}
} // namespace file_block

namespace null_block {
inline constexpr std::size_t k_length = 2;
constexpr std::array<char, k_length> initial() {
    return {' ', ' '};
}
} // namespace null_block

} // namespace vuro::panels
