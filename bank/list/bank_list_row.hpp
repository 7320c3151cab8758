// BANK_LIST_ROW: one row of the bank list, the browse window's field data. The list holds 100
// rows (5,200 characters); row i belongs to bank code i, and rows 1-99 are loaded.
//
//   OFFSET  SIZE  FIELD          DESCRIPTION
//        0     2  BANK_CODE      bank code
//        2    30  BANK_NAME      bank name
//       32     5  GL_MAIN        G/L account characters 1-5
//       37     1  GL_DASH        "-" with sub-accounts, else a space
//       38     3  GL_SUB         G/L account characters 6-8 ("000" when not digits), or spaces
//       41    11  BALANCE        the balance in cents, the sign carried by the last digit;
//                                asterisks when it does not fit
#pragma once

#include "records/field.hpp"

#include <cstddef>

namespace vuro::bank::list_row {

using records::Field;
using records::FieldKind;

inline constexpr std::size_t k_length = 52;
inline constexpr std::size_t k_rows = 100;
inline constexpr std::size_t k_loaded_rows = 99;
inline constexpr std::size_t k_table_length = k_length * k_rows;

inline constexpr Field bank_code{"BANK_CODE", 0, 2};
inline constexpr Field bank_name{"BANK_NAME", 2, 30};
inline constexpr Field gl_main{"GL_MAIN", 32, 5};
inline constexpr Field gl_dash{"GL_DASH", 37, 1};
inline constexpr Field gl_sub{"GL_SUB", 38, 3};
inline constexpr Field balance{"BALANCE", 41, 11, FieldKind::signed_digits, 2};

} // namespace vuro::bank::list_row
