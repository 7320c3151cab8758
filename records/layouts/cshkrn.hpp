// CSHKRN.DAT: the MICR and signature set-up of a bank account. Indexed, 216-byte records.
//
//   OFFSET  SIZE  FIELD                    DESCRIPTION
//        0     8  GL_ACCOUNT               G/L account of the bank account (digits)
//        8     2  BANK_CODE                Bank code (digits)
//       10     2  RESERVED_NUMBER          "00" when created (digits)
//       12    22  MICR_SEGMENT_1           First MICR segment; "X" marks the check number's digits
//       34     9  MICR_ROUTING_SEGMENT     Routing segment of the MICR line (same "X" rule)
//       43    32  MICR_SEGMENT_3           Third MICR segment (same "X" rule)
//       75     2  ROUTING_FRACTION_1       Routing fraction, printed as 1 "-" 2 "/" 3 " " 4
//       77     4  ROUTING_FRACTION_2
//       81     4  ROUTING_FRACTION_3
//       85     3  ROUTING_FRACTION_4
//       88    30  BANK_LINE_1              Bank text lines of the check face
//      118    30  BANK_LINE_2
//      148    12  SIGNATURE_IMAGE_1        Image name in "MSIGNED\"; blank or "(blank).bmp": none
//      160    12  SIGNATURE_IMAGE_2        Second signature image, same rule
//      172     8  RESERVED_SIGNATURE_TEXT  Spaces when created
//      180     8  RESERVED_TEXT_A          Spaces when created
//      188     8  RESERVED_TEXT_B          Spaces when created
//      196     1  RESERVED_MARK            Space when created
//      197    19  FILLER_197               Reserved
//
// Keys as the bank accounts: prime +8 (2) bank code; alternate +0 (10). No duplicates.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::cshkrn {

inline constexpr std::size_t k_length = 216;
inline constexpr std::string_view k_file_name{"CSHKRN.DAT"};

inline constexpr Field gl_account{"GL_ACCOUNT", 0, 8, FieldKind::digits};
inline constexpr Field bank_code{"BANK_CODE", 8, 2, FieldKind::digits};
inline constexpr Field reserved_number{"RESERVED_NUMBER", 10, 2, FieldKind::digits};
inline constexpr Field micr_segment_1{"MICR_SEGMENT_1", 12, 22};
inline constexpr Field micr_routing_segment{"MICR_ROUTING_SEGMENT", 34, 9};
inline constexpr Field micr_segment_3{"MICR_SEGMENT_3", 43, 32};
inline constexpr Field routing_fraction_1{"ROUTING_FRACTION_1", 75, 2};
inline constexpr Field routing_fraction_2{"ROUTING_FRACTION_2", 77, 4};
inline constexpr Field routing_fraction_3{"ROUTING_FRACTION_3", 81, 4};
inline constexpr Field routing_fraction_4{"ROUTING_FRACTION_4", 85, 3};
inline constexpr Field bank_line_1{"BANK_LINE_1", 88, 30};
inline constexpr Field bank_line_2{"BANK_LINE_2", 118, 30};
inline constexpr Field signature_image_1{"SIGNATURE_IMAGE_1", 148, 12};
inline constexpr Field signature_image_2{"SIGNATURE_IMAGE_2", 160, 12};
inline constexpr Field reserved_signature_text{"RESERVED_SIGNATURE_TEXT", 172, 8};
inline constexpr Field reserved_text_a{"RESERVED_TEXT_A", 180, 8};
inline constexpr Field reserved_text_b{"RESERVED_TEXT_B", 188, 8};
inline constexpr Field reserved_mark{"RESERVED_MARK", 196, 1};
inline constexpr Field filler_197{"FILLER_197", 197, 19};

// The merge of a save compares the two image names and the reserved text after them as one
// group.
inline constexpr Field signature_group{"SIGNATURE_GROUP", 148, 32};

inline constexpr Field k_fields[] = {
    gl_account,
    bank_code,
    reserved_number,
    micr_segment_1,
    micr_routing_segment,
    micr_segment_3,
    routing_fraction_1,
    routing_fraction_2,
    routing_fraction_3,
    routing_fraction_4,
    bank_line_1,
    bank_line_2,
    signature_image_1,
    signature_image_2,
    reserved_signature_text,
    reserved_text_a,
    reserved_text_b,
    reserved_mark,
    filler_197,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{8, 2}, {0, 10}};

inline constexpr Layout k_layout{"CSHKRN", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::cshkrn
