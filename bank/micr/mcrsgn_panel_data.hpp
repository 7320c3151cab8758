// MCRSGN_PANEL_DATA: the data block of the MICR and signature window, 198 bytes of text.
//
//   OFFSET  SIZE  FIELD                 DESCRIPTION
//        0     2  BANK_CODE             Bank code of the bank account (shown only)
//        2    30  BANK_NAME             Its bank name (shown only)
//       32    30  BANK_LINE_1           First bank line of the check face
//       62     2  ROUTING_FRACTION_1    Routing fraction, parts 1 to 4
//       64     4  ROUTING_FRACTION_2
//       68     4  ROUTING_FRACTION_3
//       72     3  ROUTING_FRACTION_4
//       75    30  BANK_LINE_2           Second bank line
//      105    30  SIGNATURE_HEADING     Panel field 9: spaces, shown only with the signature set-up
//      135    22  MICR_SEGMENT_1        The three segments of the MICR line
//      157     9  MICR_ROUTING_SEGMENT
//      166    32  MICR_SEGMENT_3
//
// The colour and state areas hold one entry per panel field, in panel order: 1 code, 2 name,
// 3 line 1, 4-7 fraction parts, 8 line 2, 9 the heading, 10-12 the segments, 13 the first
// image's button, 14 and 15 the two images, 16 the second image's button, 17 OK, 18 Cancel.
#pragma once

#include "records/field.hpp"

namespace vuro::bank::mcrsgn {

using records::Field;

inline constexpr std::size_t k_length = 198;
inline constexpr std::size_t k_state_entries = 18;

inline constexpr Field bank_code{"BANK_CODE", 0, 2};
inline constexpr Field bank_name{"BANK_NAME", 2, 30};
inline constexpr Field bank_line_1{"BANK_LINE_1", 32, 30};
inline constexpr Field routing_fraction_1{"ROUTING_FRACTION_1", 62, 2};
inline constexpr Field routing_fraction_2{"ROUTING_FRACTION_2", 64, 4};
inline constexpr Field routing_fraction_3{"ROUTING_FRACTION_3", 68, 4};
inline constexpr Field routing_fraction_4{"ROUTING_FRACTION_4", 72, 3};
inline constexpr Field bank_line_2{"BANK_LINE_2", 75, 30};
inline constexpr Field signature_heading{"SIGNATURE_HEADING", 105, 30};
inline constexpr Field micr_segment_1{"MICR_SEGMENT_1", 135, 22};
inline constexpr Field micr_routing_segment{"MICR_ROUTING_SEGMENT", 157, 9};
inline constexpr Field micr_segment_3{"MICR_SEGMENT_3", 166, 32};

inline constexpr Field k_fields[] = {
    bank_code,          bank_name,          bank_line_1,          routing_fraction_1,
    routing_fraction_2, routing_fraction_3, routing_fraction_4,   bank_line_2,
    signature_heading,  micr_segment_1,     micr_routing_segment, micr_segment_3,
};

inline constexpr records::Layout k_layout{
    "MCRSGN_PANEL_DATA", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));

// Panel field numbers: the heading and the two images.
inline constexpr int k_heading_field = 9;
inline constexpr int k_routing_segment_field = 11;
inline constexpr int k_image_1_field = 14;
inline constexpr int k_image_2_field = 15;
// State entries (0-based) of the signature part: the heading, the image buttons, the images.
inline constexpr std::size_t k_signature_states[] = {8, 12, 13, 14, 15};

} // namespace vuro::bank::mcrsgn
