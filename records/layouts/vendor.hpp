// VENDOR.DAT: the payees (vendors) of a community. Indexed, 515-byte records.
//
//   OFFSET  SIZE  FIELD                       DESCRIPTION
//        0    12  FILLER_0                    (not used here)
//       12     6  VENDOR_NUMBER               Vendor number
//       18     1  FILLER_18                   Character in front of the name in the name key
//       19    30  VENDOR_NAME                 Payee name
//       49    25  VENDOR_ADDRESS_1            Address lines
//       74    25  VENDOR_ADDRESS_2
//       99    25  VENDOR_ADDRESS_3
//      124   132  FILLER_124                  (not used here)
//      256     1  ONE_CHECK_PER_VOUCHER_FLAG  "Y": a check for every voucher
//      257   258  FILLER_257                  (not used here)
//
// Keys: prime +12 (6) vendor number; alternate +18 (31) the character and the name, with
// duplicates; alternate +0 (18).
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::vendor {

inline constexpr std::size_t k_length = 515;
inline constexpr std::string_view k_file_name{"VENDOR.DAT"};

inline constexpr Field filler_0{"FILLER_0", 0, 12};
inline constexpr Field vendor_number{"VENDOR_NUMBER", 12, 6};
inline constexpr Field filler_18{"FILLER_18", 18, 1};
inline constexpr Field vendor_name{"VENDOR_NAME", 19, 30};
inline constexpr Field vendor_address_1{"VENDOR_ADDRESS_1", 49, 25};
inline constexpr Field vendor_address_2{"VENDOR_ADDRESS_2", 74, 25};
inline constexpr Field vendor_address_3{"VENDOR_ADDRESS_3", 99, 25};
inline constexpr Field filler_124{"FILLER_124", 124, 132};
inline constexpr Field one_check_per_voucher_flag{"ONE_CHECK_PER_VOUCHER_FLAG", 256, 1};
inline constexpr Field filler_257{"FILLER_257", 257, 258};

inline constexpr Field k_fields[] = {
    filler_0,         vendor_number,    filler_18,
    vendor_name,      vendor_address_1, vendor_address_2,
    vendor_address_3, filler_124,       one_check_per_voucher_flag,
    filler_257,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{12, 6}, {18, 31, true}, {0, 18}};

inline constexpr Layout k_layout{"VENDOR", k_length, Organisation::indexed, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::vendor
