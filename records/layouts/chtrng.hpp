// CHTRNG.DAT: the chart ranges (record 1). Relative, 470-byte records.
//
//   OFFSET  SIZE  FIELD           DESCRIPTION
//        0    70  CLASS_RANGES    7 entries: lowest (5) and highest (5) main account
//       70    25  FILLER_70       (not used)
//       95   350  EXPENSE_RANGES  10 entries: lowest (5), highest (5), 25 not used
//      445    25  FILLER_445      (not used)
//
// Relative file; record 1 holds the ranges. Class entries 1 asset, 2 liability, 5 income,
// 3, 4, 6 and 7 equity; every expense entry holds expense accounts.
#pragma once

#include "records/field.hpp"

#include <span>
#include <string_view>

namespace vuro::records::chtrng {

inline constexpr std::size_t k_length = 470;
inline constexpr std::string_view k_file_name{"CHTRNG.DAT"};

inline constexpr Field class_ranges{"CLASS_RANGES", 0, 70};
inline constexpr Field filler_70{"FILLER_70", 70, 25};
inline constexpr Field expense_ranges{"EXPENSE_RANGES", 95, 350};
inline constexpr Field filler_445{"FILLER_445", 445, 25};

inline constexpr std::size_t k_class_entry_width = 10;
inline constexpr std::size_t k_class_entries = 7;
inline constexpr std::size_t k_expense_entry_width = 35;
inline constexpr std::size_t k_expense_entries = 10;

inline constexpr Field k_fields[] = {
    class_ranges,
    filler_70,
    expense_ranges,
    filler_445,
};

// Relative: records are found by their number, no key.
inline constexpr std::span<const KeySpec> k_keys{};

inline constexpr Layout k_layout{"CHTRNG", k_length, Organisation::relative, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::chtrng
