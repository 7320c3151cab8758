// The request file of the check run: one request a line, written by the host and rewritten in
// place by the check run with each request's outcome. Line sequential, 139-byte records.
//
//   OFFSET  SIZE  FIELD               DESCRIPTION
//        0     3  COMMUNITY_CODE      Community of the request; all blank: the line is skipped
//        3    35  FILLER_3            (not read or written)
//       38     1  SELECTED_FLAG       "Y" selected (modes "7 ", "8 "); "X" once a range was voided
//       39    50  WORK_FILE_PATH      Work file of the printed pages; "FAILED" after a failed
//       re-run 89     6  FIRST_CHECK_NUMBER  First check number of the run 95     6
//       LAST_CHECK_NUMBER   The number after the last one used (written); range end (read)
//      101     6  CHECK_COUNT         Number of checks (digits)
//      107    12  CHECK_TOTAL         Total amount: nine digits, ".", two digits
//      119    10  STATUS_WORD         "PRINTED", "REPRINTED", "FAILED", "CANCELLED", "FILE ERR",
//      ... 129     1  STATUS_CODE         "7" done, "9" failed 130     2  BANK_CODE           Bank
//      account whose checks are printed 132     7  FILLER_132          (not read or written)
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::request {

inline constexpr std::size_t k_length = 139;

inline constexpr Field community_code{"COMMUNITY_CODE", 0, 3};
inline constexpr Field filler_3{"FILLER_3", 3, 35};
inline constexpr Field selected_flag{"SELECTED_FLAG", 38, 1};
inline constexpr Field work_file_path{"WORK_FILE_PATH", 39, 50};
inline constexpr Field first_check_number{"FIRST_CHECK_NUMBER", 89, 6};
inline constexpr Field last_check_number{"LAST_CHECK_NUMBER", 95, 6};
inline constexpr Field check_count{"CHECK_COUNT", 101, 6};
inline constexpr Field check_total{"CHECK_TOTAL", 107, 12};
inline constexpr Field status_word{"STATUS_WORD", 119, 10};
inline constexpr Field status_code{"STATUS_CODE", 129, 1};
inline constexpr Field bank_code{"BANK_CODE", 130, 2};
inline constexpr Field filler_132{"FILLER_132", 132, 7};

inline constexpr Field k_fields[] = {
    community_code,     filler_3,          selected_flag, work_file_path,
    first_check_number, last_check_number, check_count,   check_total,
    status_word,        status_code,       bank_code,     filler_132,
};

inline constexpr Layout k_layout{"REQUEST", k_length, Organisation::line_sequential, {}, k_fields};
static_assert(tiles_record(k_layout));

} // namespace vuro::records::request
