// APCHKF.DAT: the check register: one record per bank account and check number.
// Indexed, 80-byte records.
//
//   OFFSET  SIZE  FIELD                       DESCRIPTION
//        0     8  REGISTER_GL_ACCOUNT         G/L account of the bank account
//        8     6  REGISTER_CHECK_NUMBER       Check number
//       14     6  REGISTER_SEQUENCE           "000000"
//       20     6  REGISTER_VENDOR_NUMBER      Vendor number of the payee
//       26     8  FILLER_26                   Blanks
//       34     1  REGISTER_STATUS_CODE        "6" check printed, "8" check void
//       35     6  REGISTER_CHECK_DATE         Check date YYMMDD
//       41     6  REGISTER_AMOUNT             Check amount (packed)
//       47    15  REGISTER_INVOICE_REFERENCE  Invoice reference of a voucher
//       62     6  REGISTER_INVOICE_DATE       Its invoice date, else its voucher date
//       68     6  FILLER_68                   Invoice amount of a voucher, bytes copied (packed)
//       74     6  FILLER_74                   Zero (packed)
//
// Packed amounts: 6 bytes, 11 digits of which 2 decimals, the sign in the last half-byte
// (C plus, D minus). Key: prime +0 (20) G/L account, check number and sequence.
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::apchkf {

inline constexpr std::size_t k_length = 80;
inline constexpr std::string_view k_file_name{"APCHKF.DAT"};

inline constexpr Field register_gl_account{"REGISTER_GL_ACCOUNT", 0, 8};
inline constexpr Field register_check_number{"REGISTER_CHECK_NUMBER", 8, 6};
inline constexpr Field register_sequence{"REGISTER_SEQUENCE", 14, 6};
inline constexpr Field register_vendor_number{"REGISTER_VENDOR_NUMBER", 20, 6};
inline constexpr Field filler_26{"FILLER_26", 26, 8};
inline constexpr Field register_status_code{"REGISTER_STATUS_CODE", 34, 1};
inline constexpr Field register_check_date{"REGISTER_CHECK_DATE", 35, 6};
inline constexpr Field register_amount{"REGISTER_AMOUNT", 41, 6, FieldKind::packed, 2};
inline constexpr Field register_invoice_reference{"REGISTER_INVOICE_REFERENCE", 47, 15};
inline constexpr Field register_invoice_date{"REGISTER_INVOICE_DATE", 62, 6};
inline constexpr Field filler_68{"FILLER_68", 68, 6, FieldKind::packed, 2};
inline constexpr Field filler_74{"FILLER_74", 74, 6, FieldKind::packed, 2};

inline constexpr Field k_fields[] = {
    register_gl_account,
    register_check_number,
    register_sequence,
    register_vendor_number,
    filler_26,
    register_status_code,
    register_check_date,
    register_amount,
    register_invoice_reference,
    register_invoice_date,
    filler_68,
    filler_74,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{0, 20}};

inline constexpr Layout k_layout{"APCHKF", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::apchkf
