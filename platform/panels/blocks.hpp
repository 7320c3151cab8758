// The panel library's function codes and the parameter blocks of its calls. Binary words are
// two bytes, most significant first, signed where they carry keys, handles and positions,
// unless a field says otherwise. Every block but the null block and the data areas begins with
// a status word that the library sets: 0 is success. A block shorter than its layout answers a
// non-zero status and nothing in it is read or written.
//
// File block (94 bytes), "open a panel file":
//   OFFSET  SIZE  FIELD       DESCRIPTION
//        0     2  STATUS      set by the library
//        2    10  LENGTHS     five length words 10, 0, 2, 80, 80 (initial value)
//       12     2  OPEN_WORD   set to 0 before each open
//       14    80  FILE_NAME   panel file name, space padded ("VURO.PAN")
//
// Null block (2 bytes, initially two blanks): passed where a function takes no data.
//
// Window block (164 bytes), codes 0, 34 and 33:
//        0     2  STATUS
//        2    10  LENGTHS     10, 38, 34, 80, 80
//       12     2  PANEL_ID    the panel's 1-based index in its file (code 34)
//       14     2  PARENT      parent window id; ignored
//       16     2  HANDLE      window handle (code 33), 1-32767
//       20     2  HEIGHT      panel height in pixels (code 34)
//       22     2  WIDTH       panel width in pixels (code 34)
//       24     2  COLUMN      the panel's own column (code 34); where to open (code 33)
//       26     2  ROW         likewise the row
//       50     8  NAME        panel name, space padded (codes 0, 34, 33)
//       58     8  NAME_AGAIN  the panel name as the dialog open step puts it
//       79     1  OPEN_MARK   "x", set by the dialog open step
//       80     1  REOPEN_MARK "n" before a re-open
//       84    80  TITLE       window title; blank: the panel's own
// A window at row r and column c lies 2r pixels from the top and 4c pixels from the left of
// the screen, clamped onto it.
//
// Converse block (176 bytes), code 4, followed by the field-data, colour and state areas of
// the lengths at +12, +14, +16:
//        0     2  STATUS
//        2    10  LENGTHS     20, 40, 106, 6, 2
//       12     2  DATA_LENGTH
//       14     2  COLOUR_LENGTH  (the colour area is not interpreted)
//       16     2  STATE_LENGTH   one state letter a position: "h" hidden, "g" protected
//       22     2  KEY         returned key word (keys below)
//       24     2  CURSOR      field to put the cursor in (0: leave it); returned: its field
//       26     2  CURSOR_ROW  a grid's row to put the cursor on and select, from 1 (0: leave
//                             it); returned: the row under the cursor, 0 none
//       28     2  SELECTED_ROW returned: a grid's selected row, from 1; 0 none
//       32     2  FIELD_LEFT  returned: the field left with Tab, Shift+Tab or the mouse, else
//                             the cursor field
//       62     8  PANEL_NAME  the window conversed with
//      161     1  REBUILD_MARK an optional "y"
//      164     1  MODE        converse mode character; not binary 0: show and return key 0
//      174     1  FIRST_TIME  "y" until the first converse has run
//
// Field block (2,134 bytes), codes 8 and 7: the 154-byte head and the 1,980-character value:
//        0     2  STATUS
//        2     6  LENGTHS     26, 44, 74
//        8     2  FIELD_ID    the control's field number
//       28     2  PROPERTIES  the bytes 14 and 0
//      154  1980  VALUE       an image field: the name of the file it shows, space padded
//
// ActiveX block (1,976 bytes), codes 80 and 81:
//        0     2  STATUS
//        2    12  LENGTHS     12, 12, 60, 1890, 80, 10
//       14     2  COUNT       1, least significant byte first
//       22     2  KIND        1 method, 0 property
//       24     2  PARAMETERS  the member's parameter count
//       26    30  MEMBER      member name, space padded
//       86    80  VALUE       written before code 80, read after code 81
#pragma once

#include "records/codec.hpp"
#include "records/field.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace vuro::panels {

enum class FunctionCode : std::uint16_t {
    load_panel = 0,
    open_panel_file = 1,
    prepare_converse = 3,
    converse = 4,
    set_field = 7,
    get_field = 8,
    close_window = 12,
    set_data = 13,
    end = 16,                 // end the program's use of the library
    activate_panel_file = 23, // make the panel file just opened the active one
    open_window = 33,
    panel_info = 34,
    set_colours = 42,
    set_states = 43,
    activex_set = 80, // set a property or invoke a method of an embedded control
    activex_get = 81, // read a property of an embedded control
};

// Status words and results of the library.
inline constexpr std::int32_t k_ok = 0;
inline constexpr std::int32_t k_file_not_found = 1;
inline constexpr std::int32_t k_not_a_panel_file = 2;
inline constexpr std::int32_t k_no_file_opened = 3;
inline constexpr std::int32_t k_unknown_function = 4;
inline constexpr std::int32_t k_block_too_short = 5;
inline constexpr std::int32_t k_panel_not_found = 6;
inline constexpr std::int32_t k_no_window = 7; // none can be shown, or the open failed
inline constexpr std::int32_t k_window_not_open = 8;
inline constexpr std::int32_t k_no_such_field = 9;
inline constexpr std::int32_t k_no_embedded_control = 10;
inline constexpr std::int32_t k_unknown_member = 11;
inline constexpr std::int32_t k_member_kind = 12; // the member does not fit the call

// Key words of the converse.
inline constexpr std::int16_t k_key_enter = 13;
inline constexpr std::int16_t k_key_escape = 27;
inline constexpr std::int16_t k_key_tab = 9;
inline constexpr std::int16_t k_key_shift_tab = 271;
inline constexpr std::int16_t k_key_f4 = 318;
inline constexpr std::int16_t k_key_mouse_move = -4;
inline constexpr std::int16_t k_key_closed = -5;
inline constexpr std::int16_t k_key_rebuild = -9;
inline constexpr std::int16_t k_key_embedded_finished = -16;
inline constexpr std::int16_t k_first_button_key = 351;
inline constexpr std::int16_t k_last_button_key = 358;

using records::Field;
using records::FieldKind;

// The block as the record codecs read it.
inline records::ConstBytes view(std::span<const char> block) {
    return {block.data(), block.size()};
}

// A signed word of a block.
inline std::int16_t get_word(std::span<const char> block, const Field& field) {
    return static_cast<std::int16_t>(records::get_binary(view(block), field));
}
inline void put_word(std::span<char> block, const Field& field, std::int32_t value) {
    records::put_binary(block, field, static_cast<std::uint16_t>(value));
}

namespace file_block {
inline constexpr std::size_t k_length = 94;
inline constexpr Field status{"STATUS", 0, 2, FieldKind::binary_be};
inline constexpr Field lengths{"LENGTHS", 2, 10};
inline constexpr Field open_word{"OPEN_WORD", 12, 2, FieldKind::binary_be};
inline constexpr Field file_name{"FILE_NAME", 14, 80};
} // namespace file_block

namespace null_block {
inline constexpr std::size_t k_length = 2;
constexpr std::array<char, k_length> initial() {
    return {' ', ' '};
}
} // namespace null_block

namespace window_block {
inline constexpr std::size_t k_length = 164;
inline constexpr Field status{"STATUS", 0, 2, FieldKind::binary_be};
inline constexpr Field panel_id{"PANEL_ID", 12, 2, FieldKind::binary_be};
inline constexpr Field parent{"PARENT", 14, 2, FieldKind::binary_be};
inline constexpr Field handle{"HANDLE", 16, 2, FieldKind::binary_be};
inline constexpr Field height{"HEIGHT", 20, 2, FieldKind::binary_be};
inline constexpr Field width{"WIDTH", 22, 2, FieldKind::binary_be};
inline constexpr Field column{"COLUMN", 24, 2, FieldKind::binary_be};
inline constexpr Field row{"ROW", 26, 2, FieldKind::binary_be};
inline constexpr Field name{"NAME", 50, 8};
inline constexpr Field name_again{"NAME_AGAIN", 58, 8};
inline constexpr Field open_mark{"OPEN_MARK", 79, 1};
inline constexpr Field reopen_mark{"REOPEN_MARK", 80, 1};
inline constexpr Field title{"TITLE", 84, 80};
} // namespace window_block

namespace converse_block {
inline constexpr std::size_t k_length = 176;
inline constexpr Field status{"STATUS", 0, 2, FieldKind::binary_be};
inline constexpr Field data_length{"DATA_LENGTH", 12, 2, FieldKind::binary_be};
inline constexpr Field colour_length{"COLOUR_LENGTH", 14, 2, FieldKind::binary_be};
inline constexpr Field state_length{"STATE_LENGTH", 16, 2, FieldKind::binary_be};
inline constexpr Field key{"KEY", 22, 2, FieldKind::binary_be};
inline constexpr Field cursor{"CURSOR", 24, 2, FieldKind::binary_be};
inline constexpr Field cursor_row{"CURSOR_ROW", 26, 2, FieldKind::binary_be};
inline constexpr Field selected_row{"SELECTED_ROW", 28, 2, FieldKind::binary_be};
inline constexpr Field field_left{"FIELD_LEFT", 32, 2, FieldKind::binary_be};
inline constexpr Field panel_name{"PANEL_NAME", 62, 8};
inline constexpr Field rebuild_mark{"REBUILD_MARK", 161, 1};
inline constexpr Field mode{"MODE", 164, 1};
inline constexpr Field first_time{"FIRST_TIME", 174, 1};
} // namespace converse_block

namespace field_block {
inline constexpr std::size_t k_head_length = 154;
inline constexpr std::size_t k_length = 2134;
inline constexpr Field status{"STATUS", 0, 2, FieldKind::binary_be};
inline constexpr Field field_id{"FIELD_ID", 8, 2, FieldKind::binary_be};
inline constexpr Field properties{"PROPERTIES", 28, 2};
inline constexpr Field value{"VALUE", 154, 1980};
} // namespace field_block

namespace activex_block {
inline constexpr std::size_t k_length = 1976;
inline constexpr Field status{"STATUS", 0, 2, FieldKind::binary_be};
inline constexpr Field count{"COUNT", 14, 2, FieldKind::binary_le};
inline constexpr Field kind{"KIND", 22, 2, FieldKind::binary_be};
inline constexpr Field parameters{"PARAMETERS", 24, 2, FieldKind::binary_be};
inline constexpr Field member{"MEMBER", 26, 30};
inline constexpr Field value{"VALUE", 86, 80};
inline constexpr std::int16_t k_property = 0;
inline constexpr std::int16_t k_method = 1;
} // namespace activex_block

// A block with its length words (big-endian, from +2) and zeros elsewhere.
template <std::size_t N, std::size_t M>
constexpr std::array<char, N> initial_block(const std::uint16_t (&words)[M]) {
    std::array<char, N> block{};
    for (std::size_t i = 0; i < M; ++i) {
        block[2 + 2 * i] = static_cast<char>(words[i] >> 8);
        block[3 + 2 * i] = static_cast<char>(words[i] & 0xFF);
    }
    return block;
}

namespace file_block {
constexpr std::array<char, k_length> initial() {
    return initial_block<k_length>({10, 0, 2, 80, 80});
}
} // namespace file_block
namespace window_block {
constexpr std::array<char, k_length> initial() {
    return initial_block<k_length>({10, 38, 34, 80, 80});
}
} // namespace window_block
namespace converse_block {
constexpr std::array<char, k_length> initial() {
    return initial_block<k_length>({20, 40, 106, 6, 2});
}
} // namespace converse_block
namespace field_block {
// Binary zeros to +27, blanks from there.
constexpr std::array<char, k_length> initial() {
    std::array<char, k_length> block = initial_block<k_length>({26, 44, 74});
    for (std::size_t i = 28; i < k_length; ++i)
        block[i] = ' ';
    return block;
}
} // namespace field_block
namespace activex_block {
constexpr std::array<char, k_length> initial() {
    return initial_block<k_length>({12, 12, 60, 1890, 80, 10});
}
} // namespace activex_block

} // namespace vuro::panels
