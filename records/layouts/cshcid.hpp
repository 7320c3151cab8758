// CSHCID.DAT: kept beside the bank accounts; only its size and keys are fixed.
// Indexed, 333-byte records.
//
//   OFFSET  SIZE  FIELD       DESCRIPTION
//        0     8  GL_ACCOUNT  G/L account
//        8     2  BANK_CODE   Bank code
//       10   323  FILLER_10   (not used)
//
// Keys as the bank accounts: prime +8 (2) bank code; alternate +0 (10). No duplicates.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::cshcid {

inline constexpr std::size_t k_length = 333;
inline constexpr std::string_view k_file_name{"CSHCID.DAT"};

inline constexpr Field gl_account{"GL_ACCOUNT", 0, 8};
inline constexpr Field bank_code{"BANK_CODE", 8, 2};
inline constexpr Field filler_10{"FILLER_10", 10, 323};

inline constexpr Field k_fields[] = {
    gl_account,
    bank_code,
    filler_10,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{8, 2}, {0, 10}};

inline constexpr Layout k_layout{"CSHCID", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::cshcid
