// The check run loop of a request: the selected vouchers of the request's bank, payee by
// payee in vendor order, summed into one check per payee (or per voucher for a payee that
// takes one check per voucher), each check formatted into the work file, counted and
// recorded in the check register.
#pragma once

#include "checks/pages/check_pages.hpp"
#include "checks/run/run_context.hpp"
#include "checks/run/voucher_scan.hpp"

namespace vuro::checks {

// A check reaches this amount or more: its payee is not paid.
inline constexpr Money k_check_limit = Money::from_cents(1'000'000'000'000);

enum class Formatting : std::uint8_t {
    done = 0,              // every payable payee has its check, or printing cannot go on
    work_file_failed = 1,  // a page could not be written into the work file
};

// Formats the checks of the request from its first check number (ctx.check_number) on.
// A payee is skipped, none of its vouchers marked, when its total is negative or would
// reach the limit, or when its vendor record cannot be read.
Formatting format_checks(RunContext& ctx, CheckPages& pages, VoucherScan& vouchers);

} // namespace vuro::checks
