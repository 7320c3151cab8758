// ADDACT_PANEL_DATA: the data block of the add-account window, 97 bytes of text.
//
//   OFFSET  SIZE  FIELD                DESCRIPTION
//        0     5  MAIN_ACCOUNT         Main account (panel field 3)
//        5     1  SEPARATOR            "-" with sub-accounts, else a space
//        6     3  SUB_ACCOUNT          Sub-account (panel field 14)
//        9    30  DESCRIPTION          Account description
//       39    10  ACCOUNT_TYPE_TEXT    "Asset", "Liability", ... (panel field 10)
//       49    18  STATEMENT_TEXT       "Balance sheet", "Profit and loss"
//       67    20  NORMAL_BALANCE_TEXT  "Enclose when credit", "Enclose when debit"
//       87    10  FUND_TEXT            "Operating", "Reserves", "Other"
//
// The window's colour and state areas hold one entry per panel field, in panel order: 1 main
// account, 2 separator, 3 sub-account, 4 description, 5-8 the four texts, 9 and 10 the two
// buttons.
#pragma once

#include "records/field.hpp"

namespace vuro::bank::addact {

using records::Field;

inline constexpr std::size_t k_length = 97;
inline constexpr std::size_t k_state_entries = 10;

inline constexpr Field main_account{"MAIN_ACCOUNT", 0, 5};
inline constexpr Field separator{"SEPARATOR", 5, 1};
inline constexpr Field sub_account{"SUB_ACCOUNT", 6, 3};
inline constexpr Field description{"DESCRIPTION", 9, 30};
inline constexpr Field account_type_text{"ACCOUNT_TYPE_TEXT", 39, 10};
inline constexpr Field statement_text{"STATEMENT_TEXT", 49, 18};
inline constexpr Field normal_balance_text{"NORMAL_BALANCE_TEXT", 67, 20};
inline constexpr Field fund_text{"FUND_TEXT", 87, 10};

inline constexpr Field k_fields[] = {
    main_account,      separator,      sub_account,         description,
    account_type_text, statement_text, normal_balance_text, fund_text,
};

inline constexpr records::Layout k_layout{
    "ADDACT_PANEL_DATA", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));

// Panel field numbers that the converse reports as the field left.
inline constexpr int k_main_account_field = 3;
inline constexpr int k_sub_account_field = 14;
inline constexpr int k_account_type_field = 10;

// State entries (0-based) that the window writes.
inline constexpr std::size_t k_main_account_state = 0;
inline constexpr std::size_t k_separator_state = 1;
inline constexpr std::size_t k_sub_account_state = 2;

} // namespace vuro::bank::addact
