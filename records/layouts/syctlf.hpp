// SYCTLF.DAT: the accounts-payable control settings (record 1). Relative, 727-byte records.
//
//   OFFSET  SIZE  FIELD                       DESCRIPTION
//        0   249  FILLER_0                    (not used here)
//      249     1  CHECK_NUMBER_PRINT_OPTION   "S"/"N" no number on the face, "C"/"N" none on stubs
//      250     1  PRINT_COMMUNITY_BLOCK_FLAG  "Y": community block on the check face
//      251   412  FILLER_251                  (not used here)
//      663     2  DEFAULT_BANK_CODE           Bank code given to a selected voucher without one
//      665     5  FILLER_665                  (not used here)
//      670     2  PRINTER_ADJUSTMENT_CODE     Printer adjustment of the check form
//      672     3  FILLER_672                  (not used here)
//      675     3  FORM_NUMBER                 Check form number
//      678    13  FILLER_678                  (not used here)
//      691     1  VOID_AFTER_FLAG             "Y": void-after notice on the face
//      692     3  VOID_AFTER_DAYS             Days of that notice (digits)
//      695     1  COMMUNITY_CODE_FLAG         "Y": community code on face and stubs
//      696    31  FILLER_696                  (not used here)
//
// Relative file; record 1 holds the settings.
#pragma once

#include "records/field.hpp"

#include <span>
#include <string_view>

namespace vuro::records::syctlf {

inline constexpr std::size_t k_length = 727;
inline constexpr std::string_view k_file_name{"SYCTLF.DAT"};

inline constexpr Field filler_0{"FILLER_0", 0, 249};
inline constexpr Field check_number_print_option{"CHECK_NUMBER_PRINT_OPTION", 249, 1};
inline constexpr Field print_community_block_flag{"PRINT_COMMUNITY_BLOCK_FLAG", 250, 1};
inline constexpr Field filler_251{"FILLER_251", 251, 412};
inline constexpr Field default_bank_code{"DEFAULT_BANK_CODE", 663, 2};
inline constexpr Field filler_665{"FILLER_665", 665, 5};
inline constexpr Field printer_adjustment_code{"PRINTER_ADJUSTMENT_CODE", 670, 2};
inline constexpr Field filler_672{"FILLER_672", 672, 3};
inline constexpr Field form_number{"FORM_NUMBER", 675, 3};
inline constexpr Field filler_678{"FILLER_678", 678, 13};
inline constexpr Field void_after_flag{"VOID_AFTER_FLAG", 691, 1};
inline constexpr Field void_after_days{"VOID_AFTER_DAYS", 692, 3, FieldKind::digits};
inline constexpr Field community_code_flag{"COMMUNITY_CODE_FLAG", 695, 1};
inline constexpr Field filler_696{"FILLER_696", 696, 31};

inline constexpr Field k_fields[] = {
    filler_0,
    check_number_print_option,
    print_community_block_flag,
    filler_251,
    default_bank_code,
    filler_665,
    printer_adjustment_code,
    filler_672,
    form_number,
    filler_678,
    void_after_flag,
    void_after_days,
    community_code_flag,
    filler_696,
};

// Relative: records are found by their number, no key.
inline constexpr std::span<const KeySpec> k_keys{};

inline constexpr Layout k_layout{"SYCTLF", k_length, Organisation::relative, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::syctlf
