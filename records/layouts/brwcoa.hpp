// BRWCOA.DAT: the browse copy of the chart of accounts. Indexed, 139-byte records.
//
//   OFFSET  SIZE  FIELD                DESCRIPTION
//        0    30  ACCOUNT_DESCRIPTION  Account description of the chart record
//       30     8  GL_ACCOUNT           Account number of the chart record (digits)
//       38     1  FILLER_38            "-"
//       39   100  FILLER_39            Spaces
//
// Keys as the chart of accounts: prime +30 (8); alternate +0 (38). No duplicates.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::brwcoa {

inline constexpr std::size_t k_length = 139;
inline constexpr std::string_view k_file_name{"BRWCOA.DAT"};

inline constexpr Field account_description{"ACCOUNT_DESCRIPTION", 0, 30};
inline constexpr Field gl_account{"GL_ACCOUNT", 30, 8, FieldKind::digits};
inline constexpr Field filler_38{"FILLER_38", 38, 1};
inline constexpr Field filler_39{"FILLER_39", 39, 100};

inline constexpr Field k_fields[] = {
    account_description,
    gl_account,
    filler_38,
    filler_39,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{30, 8}, {0, 38}};

inline constexpr Layout k_layout{"BRWCOA", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::brwcoa
