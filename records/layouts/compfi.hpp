// COMPFI.DAT: the community record (record 1): name and address. Relative, 406-byte records.
//
//   OFFSET  SIZE  FIELD                    DESCRIPTION
//        0    50  FILLER_0                 (not used here)
//       50    30  COMMUNITY_NAME           Community name
//       80    30  COMMUNITY_LINE_2         Line under the community name
//      110    30  COMMUNITY_STREET         Street
//      140    20  COMMUNITY_CITY           City
//      160   216  FILLER_160               (not used here)
//      376     2  COMMUNITY_STATE          State
//      378     5  COMMUNITY_ZIP            ZIP code
//      383     4  COMMUNITY_ZIP_EXTENSION  ZIP extension
//      387    19  FILLER_387               (not used here)
//
// Relative file; record 1 is the community.
#pragma once

#include "records/field.hpp"

#include <span>
#include <string_view>

namespace vuro::records::compfi {

inline constexpr std::size_t k_length = 406;
inline constexpr std::string_view k_file_name{"COMPFI.DAT"};

inline constexpr Field filler_0{"FILLER_0", 0, 50};
inline constexpr Field community_name{"COMMUNITY_NAME", 50, 30};
inline constexpr Field community_line_2{"COMMUNITY_LINE_2", 80, 30};
inline constexpr Field community_street{"COMMUNITY_STREET", 110, 30};
inline constexpr Field community_city{"COMMUNITY_CITY", 140, 20};
inline constexpr Field filler_160{"FILLER_160", 160, 216};
inline constexpr Field community_state{"COMMUNITY_STATE", 376, 2};
inline constexpr Field community_zip{"COMMUNITY_ZIP", 378, 5};
inline constexpr Field community_zip_extension{"COMMUNITY_ZIP_EXTENSION", 383, 4};
inline constexpr Field filler_387{"FILLER_387", 387, 19};

inline constexpr Field k_fields[] = {
    filler_0,   community_name,  community_line_2, community_street,        community_city,
    filler_160, community_state, community_zip,    community_zip_extension, filler_387,
};

// Relative: records are found by their number, no key.
inline constexpr std::span<const KeySpec> k_keys{};

inline constexpr Layout k_layout{"COMPFI", k_length, Organisation::relative, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::compfi
