// APOPEN.DAT: the open vouchers of a community. Indexed, 134-byte records.
//
//   OFFSET  SIZE  FIELD                  DESCRIPTION
//        0     1  VOUCHER_STATUS         "1" = selected for payment
//        1     6  VOUCHER_VENDOR_NUMBER  Vendor number of the payee
//        7     6  VOUCHER_NUMBER         Voucher number (digits)
//       13     6  VOUCHER_DATE           Voucher date YYMMDD
//       19    15  INVOICE_REFERENCE      Invoice number
//       34     6  INVOICE_AMOUNT         Invoice amount (packed)
//       40    25  VOUCHER_DESCRIPTION    Description
//       65     6  PAID_CHECK_NUMBER      Number of the check that paid the voucher
//       71     6  PAID_CHECK_DATE        Date YYMMDD of that check
//       77     1  PAID_MARK              "1" once paid
//       78     1  PAID_FLAG              "Y" once paid
//       79    25  FILLER_79              (not used here)
//      104     6  VOUCHER_AMOUNT         Voucher amount (packed)
//      110     6  PAYMENT_AMOUNT         Paid instead of the voucher amount when not zero (packed)
//      116     6  INVOICE_DATE           Invoice date YYMMDD; used when numeric and not "000000"
//      122     5  FILLER_122             (not used here)
//      127     2  VOUCHER_BANK_CODE      Bank code of the account the voucher is paid from
//      129     5  FILLER_129             (not used here)
//
// Packed amounts: 6 bytes, 11 digits of which 2 decimals, the sign in the last half-byte.
// Keys, no duplicates: prime +1 (12) vendor and voucher number; alternate +0 (13) status,
// vendor and voucher number, so that the selected vouchers lie together; alternate +7 (6).
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::apopen {

inline constexpr std::size_t k_length = 134;
inline constexpr std::string_view k_file_name{"APOPEN.DAT"};

inline constexpr Field voucher_status{"VOUCHER_STATUS", 0, 1};
inline constexpr Field voucher_vendor_number{"VOUCHER_VENDOR_NUMBER", 1, 6};
inline constexpr Field voucher_number{"VOUCHER_NUMBER", 7, 6, FieldKind::digits};
inline constexpr Field voucher_date{"VOUCHER_DATE", 13, 6};
inline constexpr Field invoice_reference{"INVOICE_REFERENCE", 19, 15};
inline constexpr Field invoice_amount{"INVOICE_AMOUNT", 34, 6, FieldKind::packed, 2};
inline constexpr Field voucher_description{"VOUCHER_DESCRIPTION", 40, 25};
inline constexpr Field paid_check_number{"PAID_CHECK_NUMBER", 65, 6};
inline constexpr Field paid_check_date{"PAID_CHECK_DATE", 71, 6};
inline constexpr Field paid_mark{"PAID_MARK", 77, 1};
inline constexpr Field paid_flag{"PAID_FLAG", 78, 1};
inline constexpr Field filler_79{"FILLER_79", 79, 25};
inline constexpr Field voucher_amount{"VOUCHER_AMOUNT", 104, 6, FieldKind::packed, 2};
inline constexpr Field payment_amount{"PAYMENT_AMOUNT", 110, 6, FieldKind::packed, 2};
inline constexpr Field invoice_date{"INVOICE_DATE", 116, 6};
inline constexpr Field filler_122{"FILLER_122", 122, 5};
inline constexpr Field voucher_bank_code{"VOUCHER_BANK_CODE", 127, 2};
inline constexpr Field filler_129{"FILLER_129", 129, 5};

// Index in k_keys of the status key.
inline constexpr std::size_t k_status_key = 1;

inline constexpr Field k_fields[] = {
    voucher_status,      voucher_vendor_number,
    voucher_number,      voucher_date,
    invoice_reference,   invoice_amount,
    voucher_description, paid_check_number,
    paid_check_date,     paid_mark,
    paid_flag,           filler_79,
    voucher_amount,      payment_amount,
    invoice_date,        filler_122,
    voucher_bank_code,   filler_129,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{1, 12}, {0, 13}, {7, 6}};

inline constexpr Layout k_layout{"APOPEN", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::apopen
