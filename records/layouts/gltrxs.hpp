// GLTRXS.DAT: the general-ledger totals by account. Indexed, 174-byte records.
//
//   OFFSET  SIZE  FIELD       DESCRIPTION
//        0     8  GL_ACCOUNT  Account number; the first five must be digits
//        8    25  FILLER_8    Rest of the prime key
//       33    11  GL_AMOUNT   Amount: display digits, the sign in the last digit (signed digits)
//       44   130  FILLER_44   (not used)
//
// Key: prime +0 (33), the account number first.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::gltrxs {

inline constexpr std::size_t k_length = 174;
inline constexpr std::string_view k_file_name{"GLTRXS.DAT"};

inline constexpr Field gl_account{"GL_ACCOUNT", 0, 8};
inline constexpr Field filler_8{"FILLER_8", 8, 25};
inline constexpr Field gl_amount{"GL_AMOUNT", 33, 11, FieldKind::signed_digits, 2};
inline constexpr Field filler_44{"FILLER_44", 44, 130};

inline constexpr Field k_fields[] = {
    gl_account,
    filler_8,
    gl_amount,
    filler_44,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{0, 33}};

inline constexpr Layout k_layout{"GLTRXS", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::gltrxs
