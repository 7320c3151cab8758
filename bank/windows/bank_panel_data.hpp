// BANK_PANEL_DATA: the field data of the bank account window BANKM3 (222 bytes), with its
// 21-byte colour and state areas (one byte per panel field, field k at position k).
//
//   OFFSET  SIZE  FIELD                 DESCRIPTION
//        0     2  BANK_CODE             bank code                (field 1, state 1)
//        2    30  BANK_NAME             bank name                (field 4, state 2)
//       32    30  BANK_TEXT_1           text lines               (fields 5-7, states 3-5)
//       62    30  BANK_TEXT_2
//       92    30  BANK_TEXT_3
//      122    20  BANK_ACCOUNT_NUMBER   account number at the bank (field 2, state 6)
//      142     9  ABA_NUMBER            routing number           (field 3, state 7)
//      151     6  LAST_CHECK_USED       last check number used   (field 10, state 8)
//      157     5  GL_MAIN               G/L main account         (field 8, state 9)
//      162     3  SUB_ACCOUNT           G/L sub-account          (field 9, state 12)
//      165    25  DESCRIPTION           the account's description (display, state 10)
//      190     1  STORE_ID_FLAG         store-id check box "Y"/"N" (field 19, state 14)
//      191     9  STORE_ID              store identifier         (field 20, state 15)
//      200    22  FILLER_200            unused
//
// States: 11 the "-" before the sub-account, 13 the check box's caption, 16 the store id's
// caption, 17-20 the buttons 356, 352, 353, 355, 21 the signature-utility button 358.
#pragma once

#include "records/field.hpp"

#include <cstddef>

namespace vuro::bank::bank_panel {

using records::Field;

inline constexpr std::size_t k_length = 222;
inline constexpr std::size_t k_states = 21;

inline constexpr Field bank_code{"BANK_CODE", 0, 2};
inline constexpr Field bank_name{"BANK_NAME", 2, 30};
inline constexpr Field bank_text_1{"BANK_TEXT_1", 32, 30};
inline constexpr Field bank_text_2{"BANK_TEXT_2", 62, 30};
inline constexpr Field bank_text_3{"BANK_TEXT_3", 92, 30};
inline constexpr Field bank_account_number{"BANK_ACCOUNT_NUMBER", 122, 20};
inline constexpr Field aba_number{"ABA_NUMBER", 142, 9};
inline constexpr Field last_check_used{"LAST_CHECK_USED", 151, 6};
inline constexpr Field gl_main{"GL_MAIN", 157, 5};
inline constexpr Field sub_account{"SUB_ACCOUNT", 162, 3};
inline constexpr Field description{"DESCRIPTION", 165, 25};
inline constexpr Field store_id_flag{"STORE_ID_FLAG", 190, 1};
inline constexpr Field store_id{"STORE_ID", 191, 9};

// Field numbers that the converse reports and the cursor is placed on.
inline constexpr int k_bank_code_field = 1;
inline constexpr int k_bank_name_field = 4;
inline constexpr int k_aba_number_field = 3;
inline constexpr int k_gl_account_field = 8;
inline constexpr int k_sub_account_field = 9;
inline constexpr int k_last_check_field = 10;
inline constexpr int k_store_id_box_field = 19;
inline constexpr int k_store_id_field = 20;

// State positions (1-based) that the program writes.
inline constexpr std::size_t k_bank_code_state = 1;
inline constexpr std::size_t k_dash_state = 11;
inline constexpr std::size_t k_sub_account_state = 12;
inline constexpr std::size_t k_store_id_box_state = 14;
inline constexpr std::size_t k_store_id_state = 15;
inline constexpr std::size_t k_store_id_caption_state = 16;
inline constexpr std::size_t k_signature_button_state = 21;

} // namespace vuro::bank::bank_panel
