// CHKRUNhhhh.JNL: the check run's journal of one bank account in a community's data folder
// (hhhh: the bank code's two bytes in hexadecimal). It exists while a request of a run takes
// check numbers of that account, and says what the run is about to do before it does it, so
// that the next run can take back or finish the work of a run that was killed.
// Indexed; prime key +0 (8) sequence and part. The run's record is 1,200 bytes; a check's
// record holds only its vouchers' entries, 104 + 28 per voucher (132 to 1,000 bytes). Journals
// of builds before kept every record at 1,200 bytes, the check's padded with blanks; they
// read the same.
//
// The run's record (sequence "000000", part "00", kind "R"):
//   OFFSET  SIZE  FIELD                   DESCRIPTION
//        0     6  JOURNAL_SEQUENCE        "000000"
//        6     2  JOURNAL_PART            "00"
//        8     1  JOURNAL_KIND            "R"
//        9     1  RUN_STATE               "F" formatting checks, "P" their pages being saved
//       10    10  RUN_PROCESS             Process id of the run, ten digits
//       20   100  RUN_REQUEST_FILE        The request file's path as the run was given it
//      120    10  RUN_REQUEST_LINE        The request's line in it, from 1
//      130   139  RUN_REQUEST_READ        The request record as the run read it
//      269   139  RUN_REQUEST_OUTCOME     The record as it is written once the pages are saved
//      408     8  RUN_CASH_ACCOUNT        G/L account of the bank account
//      416     2  RUN_BANK_CODE           Bank code
//      418     6  RUN_LAST_CHECK_BEFORE   The account's last check used before the run
//      424     6  RUN_FIRST_CHECK         The run's first check number
//      430     6  RUN_CHECK_DATE          Check date YYMMDD
//      436    50  RUN_WORK_FILE           The request's work file
//      486   512  RUN_PDF_PATH            The file the pages are saved in (state "P")
//      998   139  RUN_REQUEST_FAILED      The record as it is written when the request fails
//     1137    32  RUN_PDF_IDENTIFIER      The identifier written into that file (state "P");
//                                         blank in journals of builds that wrote none
//     1169     6  RUN_CHECKS_AHEAD        How many checks from the first the run may make: it
//                                         notes a batch of them ahead, before it makes any of
//                                         them; blank in journals of builds that noted none
//     1175    25  RUN_FILLER_1175         Blanks
//
// A check's records (sequence = the check's place in the run from "000001", part "00" on,
// kind "C"), written before its register record and paid marks (but synced only with the next
// batch: a check of the batch whose records are lost is found by its number):
//        0     6  JOURNAL_SEQUENCE
//        6     2  JOURNAL_PART            "00", "01", ... while its vouchers fill records
//        8     1  JOURNAL_KIND            "C"
//        9     6  CHECK_NUMBER            The check number
//       15     6  CHECK_VENDOR            The payee
//       21     1  CHECK_REPLACED_FLAG     "Y": the check replaced the register record below
//       22    80  CHECK_REPLACED_RECORD   That earlier register record (APCHKF)
//      102     2  CHECK_VOUCHER_COUNT     Vouchers in this record, two digits
//      104   896  CHECK_VOUCHERS          Up to 32 entries of 28 bytes (below); the record
//                                         ends after the last
//     1000   200  CHECK_FILLER_1000       (blanks in journals of builds before)
//
// A voucher entry (28 bytes at CHECK_VOUCHERS + 28 * n):
//        0    12  ENTRY_VOUCHER_KEY       The voucher's prime key (APOPEN +1, 12)
//       12    16  ENTRY_PAID_MARKS        The voucher's fields that a paid mark writes, as they
//                                         were before the run marked it, in record order: paid
//                                         check number (6), paid check date (6), paid mark (1),
//                                         paid flag (1) and bank code (2)
#pragma once

#include "records/field.hpp"

#include <string_view>

namespace vuro::records::run_journal {

inline constexpr std::size_t k_length = 1200;
inline constexpr std::string_view k_file_prefix{"CHKRUN"};
inline constexpr std::string_view k_file_suffix{".JNL"};

inline constexpr Field journal_sequence{"JOURNAL_SEQUENCE", 0, 6};
inline constexpr Field journal_part{"JOURNAL_PART", 6, 2};
inline constexpr Field journal_kind{"JOURNAL_KIND", 8, 1};

inline constexpr Field run_state{"RUN_STATE", 9, 1};
inline constexpr Field run_process{"RUN_PROCESS", 10, 10};
inline constexpr Field run_request_file{"RUN_REQUEST_FILE", 20, 100};
inline constexpr Field run_request_line{"RUN_REQUEST_LINE", 120, 10};
inline constexpr Field run_request_read{"RUN_REQUEST_READ", 130, 139};
inline constexpr Field run_request_outcome{"RUN_REQUEST_OUTCOME", 269, 139};
inline constexpr Field run_cash_account{"RUN_CASH_ACCOUNT", 408, 8};
inline constexpr Field run_bank_code{"RUN_BANK_CODE", 416, 2};
inline constexpr Field run_last_check_before{"RUN_LAST_CHECK_BEFORE", 418, 6};
inline constexpr Field run_first_check{"RUN_FIRST_CHECK", 424, 6};
inline constexpr Field run_check_date{"RUN_CHECK_DATE", 430, 6};
inline constexpr Field run_work_file{"RUN_WORK_FILE", 436, 50};
inline constexpr Field run_pdf_path{"RUN_PDF_PATH", 486, 512};
inline constexpr Field run_request_failed{"RUN_REQUEST_FAILED", 998, 139};
inline constexpr Field run_pdf_identifier{"RUN_PDF_IDENTIFIER", 1137, 32};
inline constexpr Field run_checks_ahead{"RUN_CHECKS_AHEAD", 1169, 6};
inline constexpr Field run_filler_1175{"RUN_FILLER_1175", 1175, 25};

inline constexpr Field check_number{"CHECK_NUMBER", 9, 6};
inline constexpr Field check_vendor{"CHECK_VENDOR", 15, 6};
inline constexpr Field check_replaced_flag{"CHECK_REPLACED_FLAG", 21, 1};
inline constexpr Field check_replaced_record{"CHECK_REPLACED_RECORD", 22, 80};
inline constexpr Field check_voucher_count{"CHECK_VOUCHER_COUNT", 102, 2};
inline constexpr Field check_vouchers{"CHECK_VOUCHERS", 104, 896};
inline constexpr Field check_filler_1000{"CHECK_FILLER_1000", 1000, 200};

inline constexpr std::size_t k_voucher_entry = 28;
inline constexpr std::size_t k_vouchers_per_record = 32;
static_assert(k_voucher_entry * k_vouchers_per_record == 896);
// A check's record of `vouchers` entries ends after them; the shortest holds one.
constexpr std::size_t check_record_length(std::size_t vouchers) {
    return check_vouchers.offset + vouchers * k_voucher_entry;
}
inline constexpr std::size_t k_shortest_length = check_record_length(1);

inline constexpr Field entry_voucher_key{"ENTRY_VOUCHER_KEY", 0, 12};
inline constexpr Field entry_paid_marks{"ENTRY_PAID_MARKS", 12, 16};
static_assert(entry_paid_marks.offset == entry_voucher_key.end() &&
              entry_paid_marks.end() == k_voucher_entry);

inline constexpr Field k_run_fields[] = {
    journal_sequence,    journal_part,       journal_kind,     run_state,
    run_process,         run_request_file,   run_request_line, run_request_read,
    run_request_outcome, run_cash_account,   run_bank_code,    run_last_check_before,
    run_first_check,     run_check_date,     run_work_file,    run_pdf_path,
    run_request_failed,  run_pdf_identifier, run_checks_ahead, run_filler_1175,
};
inline constexpr Field k_check_fields[] = {
    journal_sequence, journal_part,        journal_kind,          check_number,
    check_vendor,     check_replaced_flag, check_replaced_record, check_voucher_count,
    check_vouchers,   check_filler_1000,
};

// The prime key first.
inline constexpr KeySpec k_keys[] = {{0, 8}};

inline constexpr Layout k_run_layout{"RUNJNL", k_length, Organisation::indexed, k_keys,
                                     k_run_fields};
inline constexpr Layout k_check_layout{"RUNJNL_CHECK", k_length, Organisation::indexed, k_keys,
                                       k_check_fields};
static_assert(tiles_record(k_run_layout));
static_assert(tiles_record(k_check_layout));

} // namespace vuro::records::run_journal
