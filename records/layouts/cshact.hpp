// CSHACT.DAT: the bank accounts of a community, one per bank code "01" to "99".
// Indexed, 229-byte records.
//
//   OFFSET  SIZE  FIELD                DESCRIPTION
//        0     8  GL_ACCOUNT           G/L account: main account (5) and sub-account (3) (digits)
//        8     2  BANK_CODE            Bank code (digits)
//       10    11  FILLER_10            Zeros when created; not used (digits)
//       21     6  FILLER_21            Zeros when created; not used (digits)
//       27    13  FILLER_27            (never set)
//       40    30  BANK_NAME            "* Unused Bank *": empty slot, "* Undefined *": deleted
//       70    20  BANK_ACCOUNT_NUMBER  Account number at the bank
//       90    30  BANK_TEXT_1          Free text lines
//      120    30  BANK_TEXT_2
//      150    30  BANK_TEXT_3
//      180     6  LAST_CHECK_USED      Last check number used on the account (digits)
//      186     1  FILLER_186           Space when created; not used
//      187     6  FILLER_187           Zeros when created; carried by the save's merge (digits)
//      193     1  FILLER_193           Space when created; not used
//      194     1  FILLER_194           Flag set to "N" by the save; carried by the merge
//      195     9  ABA_NUMBER           Bank routing (ABA) number
//      204     1  STORE_ID_FLAG        "Y": the account has a store identifier
//      205    24  FILLER_205           (never set)
//
// Keys: prime +8 (2) bank code; alternate +0 (10) G/L account and bank code. No duplicates.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::cshact {

inline constexpr std::size_t k_length = 229;
inline constexpr std::string_view k_file_name{"CSHACT.DAT"};

inline constexpr Field gl_account{"GL_ACCOUNT", 0, 8, FieldKind::digits};
inline constexpr Field bank_code{"BANK_CODE", 8, 2, FieldKind::digits};
inline constexpr Field filler_10{"FILLER_10", 10, 11, FieldKind::digits};
inline constexpr Field filler_21{"FILLER_21", 21, 6, FieldKind::digits};
inline constexpr Field filler_27{"FILLER_27", 27, 13};
inline constexpr Field bank_name{"BANK_NAME", 40, 30};
inline constexpr Field bank_account_number{"BANK_ACCOUNT_NUMBER", 70, 20};
inline constexpr Field bank_text_1{"BANK_TEXT_1", 90, 30};
inline constexpr Field bank_text_2{"BANK_TEXT_2", 120, 30};
inline constexpr Field bank_text_3{"BANK_TEXT_3", 150, 30};
inline constexpr Field last_check_used{"LAST_CHECK_USED", 180, 6, FieldKind::digits};
inline constexpr Field filler_186{"FILLER_186", 186, 1};
inline constexpr Field filler_187{"FILLER_187", 187, 6, FieldKind::digits};
inline constexpr Field filler_193{"FILLER_193", 193, 1};
inline constexpr Field filler_194{"FILLER_194", 194, 1};
inline constexpr Field aba_number{"ABA_NUMBER", 195, 9};
inline constexpr Field store_id_flag{"STORE_ID_FLAG", 204, 1};
inline constexpr Field filler_205{"FILLER_205", 205, 24};

inline constexpr Field k_fields[] = {
    gl_account,          bank_code,   filler_10,   filler_21,   filler_27,       bank_name,
    bank_account_number, bank_text_1, bank_text_2, bank_text_3, last_check_used, filler_186,
    filler_187,          filler_193,  filler_194,  aba_number,  store_id_flag,   filler_205,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{8, 2}, {0, 10}};

inline constexpr Layout k_layout{"CSHACT", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::cshact
