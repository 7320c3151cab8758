// HDXACT.DAT: the host's posting accounts (record 1). Relative, 1141-byte records.
//
//   OFFSET  SIZE  FIELD                        DESCRIPTION
//        0     5  OPERATING_CASH_ACCOUNT_MAIN  Operating cash account, main part
//        5     5  PREPAID_ACCOUNT              Prepaid-assessments account, main part
//       10   640  FILLER_10                    (the host's)
//      650     3  OPERATING_CASH_ACCOUNT_SUB   Operating cash account, sub-account
//      653   387  FILLER_653                   (the host's)
//     1040     1  FILLER_1040                  One-digit bank code, used when +1041 is unusable
//     1041     2  DEFAULT_BANK_CODE            Code of the default bank account
//     1043    98  FILLER_1043                  (the host's)
//
// Relative file; record 1 is used. All fields text.
#pragma once

#include "records/field.hpp"

#include <span>
#include <string_view>

namespace vuro::records::hdxact {

inline constexpr std::size_t k_length = 1141;
inline constexpr std::string_view k_file_name{"HDXACT.DAT"};

inline constexpr Field operating_cash_account_main{"OPERATING_CASH_ACCOUNT_MAIN", 0, 5};
inline constexpr Field prepaid_account{"PREPAID_ACCOUNT", 5, 5};
inline constexpr Field filler_10{"FILLER_10", 10, 640};
inline constexpr Field operating_cash_account_sub{"OPERATING_CASH_ACCOUNT_SUB", 650, 3};
inline constexpr Field filler_653{"FILLER_653", 653, 387};
inline constexpr Field filler_1040{"FILLER_1040", 1040, 1};
inline constexpr Field default_bank_code{"DEFAULT_BANK_CODE", 1041, 2};
inline constexpr Field filler_1043{"FILLER_1043", 1043, 98};

inline constexpr Field k_fields[] = {
    operating_cash_account_main, prepaid_account, filler_10,
    operating_cash_account_sub,  filler_653,      filler_1040,
    default_bank_code,           filler_1043,
};

// Relative: records are found by their number, no key.
inline constexpr std::span<const KeySpec> k_keys{};

inline constexpr Layout k_layout{"HDXACT", k_length, Organisation::relative, k_keys, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::hdxact
