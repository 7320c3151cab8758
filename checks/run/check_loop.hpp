// The check run loop of a request: the selected vouchers of the request's bank, payee by
// payee in vendor order, summed into one check per payee (or per voucher for a payee that
// takes one check per voucher), each check formatted into the work file, counted and
// recorded in the check register.
#pragma once

#include "checks/pages/check_pages.hpp"
#include "checks/run/data/voucher_scan.hpp"
#include "checks/run/run_context.hpp"

namespace vuro::checks {

// The most that a check, and the checks of a request together, may pay: the request's total
// and the register's packed amount hold nine integer digits.
inline constexpr Money k_most_payable = Money::from_cents(99'999'999'999);

enum class Formatting : std::uint8_t {
    done = 0,             // every payable payee has its check, or printing cannot go on
    work_file_failed = 1, // a page could not be written into the work file
    not_stored = 2,       // a register record, a paid mark or the journal was not stored
    voucher_changed = 3,  // a voucher of a check changed at another station while it was made
    number_standing = 4,  // the next check number stands in the register (ctx.check_number)
};

// Formats the checks of the request from its first check number (ctx.check_number) on. In
// mode "5 " a number that a printed check of the bank holds in the register is never issued
// again: the loop stops before that check takes it, with ctx.check_number on it.
// A payee is skipped, none of its vouchers marked, when its total is negative, would pass
// k_most_payable or push the request's total past it, when a voucher's amount does not
// decode (said on standard error) or when its vendor record cannot be read.
Formatting format_checks(RunContext& ctx, CheckPages& pages, VoucherScan& vouchers);

} // namespace vuro::checks
