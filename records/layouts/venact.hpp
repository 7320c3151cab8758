// VENACT.DAT: vendor activity; opened with the data files, no record is read or written.
// Indexed, 441-byte records.
//
//   OFFSET  SIZE  FIELD     DESCRIPTION
//        0   441  FILLER_0  (not used here)
//
// Keys: prime +0 (25); alternate +25 (28) with duplicates.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::venact {

inline constexpr std::size_t k_length = 441;
inline constexpr std::string_view k_file_name{"VENACT.DAT"};

inline constexpr Field filler_0{"FILLER_0", 0, 441};

inline constexpr Field k_fields[] = {
    filler_0,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{0, 25}, {25, 28, true}};

inline constexpr Layout k_layout{"VENACT", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::venact
