// The MICR record of a bank account (CSHKRN_RECORD): a new one, and the groups that the
// merge of a save compares (bank/files/record_merge.hpp).
//
// The groups, in the order of the comparison:
//
//   ORDER  OFFSET  SIZE  GROUP
//       1       0     8  GL_ACCOUNT
//       2       8     2  BANK_CODE
//       3      10     2  RESERVED_NUMBER
//       4      12    22  MICR_SEGMENT_1
//       5      34     9  MICR_ROUTING_SEGMENT
//       6      43    32  MICR_SEGMENT_3
//       7      75     2  ROUTING_FRACTION_1
//       8      77     4  ROUTING_FRACTION_2
//       9      81     4  ROUTING_FRACTION_3
//      10      85     3  ROUTING_FRACTION_4
//      11      88    30  BANK_LINE_1
//      12     118    30  BANK_LINE_2
//      13     148    32  SIGNATURE_GROUP (both image names and the reserved text after them)
//      14     180     8  RESERVED_TEXT_A
//      15     188     8  RESERVED_TEXT_B
//
// Bytes 196 to 215 are not compared: a rewrite keeps them as stored.
#pragma once

#include "records/field.hpp"
#include "records/layouts/cshkrn.hpp"

#include <string>
#include <string_view>

namespace vuro::bank::micr {

namespace kr = records::cshkrn;

inline constexpr records::Field k_merge_groups[] = {
    kr::gl_account,           kr::bank_code,
    kr::reserved_number,      kr::micr_segment_1,
    kr::micr_routing_segment, kr::micr_segment_3,
    kr::routing_fraction_1,   kr::routing_fraction_2,
    kr::routing_fraction_3,   kr::routing_fraction_4,
    kr::bank_line_1,          kr::bank_line_2,
    kr::signature_group,      kr::reserved_text_a,
    kr::reserved_text_b,
};

// A new MICR record for the bank account (a CSHACT record): its G/L account and bank code,
// "00" in the reserved number, spaces after.
std::string new_micr_record(std::string_view bank_record);

} // namespace vuro::bank::micr
