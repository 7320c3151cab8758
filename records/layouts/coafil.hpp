// COAFIL.DAT: the chart of accounts. Indexed, 340-byte records.
//
//   OFFSET  SIZE  FIELD                DESCRIPTION
//        0    30  ACCOUNT_DESCRIPTION  Account description
//       30     8  GL_ACCOUNT           Main account (5), sub-account (3) (digits)
//       38     1  STATEMENT_CODE       "B" balance sheet, "P" profit and loss
//       39     1  ACCOUNT_TYPE_CODE    A asset, L liability, I income, X expense, E equity
//       40     1  NORMAL_BALANCE_CODE  "C" credit, "D" debit
//       41     1  FILLER_41            (not used)
//       42     1  FUND_CODE            "1" operating, "2" reserves, "3" other
//       43   196  ACCOUNT_AMOUNTS      Fourteen numbers of 14 digits
//      239     1  FILLER_239           "-"
//      240     8  FILLER_240           A number, "00000000" in a new account (digits)
//      248     1  FILLER_248           Space in a new account
//      249    91  FILLER_249           (not used)
//
// Keys: prime +30 (8) account number; alternate +0 (38) description and account number.
// No duplicates.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::coafil {

inline constexpr std::size_t k_length = 340;
inline constexpr std::string_view k_file_name{"COAFIL.DAT"};

inline constexpr Field account_description{"ACCOUNT_DESCRIPTION", 0, 30};
inline constexpr Field gl_account{"GL_ACCOUNT", 30, 8, FieldKind::digits};
inline constexpr Field statement_code{"STATEMENT_CODE", 38, 1};
inline constexpr Field account_type_code{"ACCOUNT_TYPE_CODE", 39, 1};
inline constexpr Field normal_balance_code{"NORMAL_BALANCE_CODE", 40, 1};
inline constexpr Field filler_41{"FILLER_41", 41, 1};
inline constexpr Field fund_code{"FUND_CODE", 42, 1};
inline constexpr Field account_amounts{"ACCOUNT_AMOUNTS", 43, 196};
inline constexpr Field filler_239{"FILLER_239", 239, 1};
inline constexpr Field filler_240{"FILLER_240", 240, 8, FieldKind::digits};
inline constexpr Field filler_248{"FILLER_248", 248, 1};
inline constexpr Field filler_249{"FILLER_249", 249, 91};

inline constexpr Field k_fields[] = {
    account_description, gl_account, statement_code, account_type_code,
    normal_balance_code, filler_41,  fund_code,      account_amounts,
    filler_239,          filler_240, filler_248,     filler_249,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{30, 8}, {0, 38}};

inline constexpr Layout k_layout{"COAFIL", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::coafil
