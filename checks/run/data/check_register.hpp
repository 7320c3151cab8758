// The check register APCHKF.DAT: one record per bank account and check number, written when a
// check is formatted, later voided or removed by ranges of check numbers.
#pragma once

#include "platform/files/file.hpp"
#include "records/money.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vuro::checks {

using records::Money;

inline constexpr char k_register_printed = '6';
inline constexpr char k_register_void = '8';

// What a check's register record says.
struct RegisterEntry {
    std::string_view cash_account;  // the bank account's G/L account (8)
    std::string_view check_number;  // six digits
    std::string_view vendor_number; // the payee (6)
    std::string_view check_date;    // YYMMDD
    Money amount;                   // the check's amount
    std::string_view voucher;       // the check's first voucher (an APOPEN record)
};

struct RegisterWrite {
    bool stored = false;                 // the record is in the register
    std::optional<std::string> replaced; // the record of that key that it replaced
};

// A register record that holds only the key of the account's check: account, check number
// and sequence "000000".
std::string register_key(std::string_view cash_account, std::string_view check_number);

// Writes the record with status "6". A record of the same account and check number is
// replaced by it and returned, so that taking the check back can put it back; a record held
// at another station past a bounded wait is not replaced. `record` is the register record
// area.
// `before_replace`, when given, is told the record about to be replaced; when it answers false
// nothing is replaced (and the write did not store).
using BeforeReplace = std::function<bool(std::string_view replaced)>;
RegisterWrite write_register_record(files::File& apchkf, std::string& record,
                                    const RegisterEntry& entry,
                                    const BeforeReplace& before_replace = {});

// Puts back a record that a check replaced, once the check is taken back: written anew, or
// over the record that holds its key (the check's own, when it could not be deleted). False
// when it could not be stored.
bool put_back_register_record(files::File& apchkf, std::string& record, std::string_view replaced);

// Whether the account's register holds a printed (status "6") record for `check_number`,
// looked at without lock: a check that stands until the host posts or voids it.
bool is_standing_check(files::File& apchkf, std::string_view cash_account,
                       std::string_view check_number);

// The account's printed (status "6") checks ahead of a run's numbers, read without lock: one
// scan of the register from the run's first number finds the next that stands, and another
// scan follows only when the run passes it or goes on past 999999 from 000001. No run of the
// same bank writes the register meanwhile (the bank's station guard).
class StandingChecks {
  public:
    StandingChecks(files::File& apchkf, std::string_view cash_account)
        : m_apchkf(apchkf), m_cash_account(cash_account) {}

    // Whether a printed check of the account holds `number`.
    bool holds(std::string_view number);

  private:
    files::File& m_apchkf;
    std::string m_cash_account;
    std::string m_scanned_from;        // the number the last scan began at; empty before one
    std::optional<std::string> m_next; // the first standing number it found, if any
};

enum class RangeAction : std::uint8_t { void_checks = 0, delete_checks = 1 };

// Voids (status "6" becomes "8") or deletes the status-"6" records of the account whose
// check numbers run from `first` up to the number before `next`, as a run numbers its checks
// and a request records them: past 999999 on from 000001 when `next` sorts before `first`
// (a run taking back its own checks; a request's range never goes past 999999). Equal numbers
// name no check.
void void_register_range(files::File& apchkf, std::string& record, std::string_view cash_account,
                         std::string_view first, std::string_view next, RangeAction action);

} // namespace vuro::checks
