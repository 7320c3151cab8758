#include "checks/run/check_loop.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/pages/voucher_amount.hpp"
#include "checks/run/data/check_register.hpp"
#include "checks/run/print_steps.hpp"
#include "checks/run/request_journal.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/vendor.hpp"

#include <iostream>

namespace vuro::checks {

namespace {

namespace ap = records::apopen;
namespace ve = records::vendor;

// A payee ready for its check.
struct Payee {
    std::string vendor;        // the VENDOR record
    std::string first_voucher; // the APOPEN record of the check's first voucher
    Money amount;
    std::vector<std::string> journal_vouchers; // its vouchers' marks before (run_journal.hpp)
};

std::string_view vendor_of(std::string_view voucher) {
    return records::get_text(voucher, ap::voucher_vendor_number);
}

// Says on standard error which voucher keeps its payee from being paid.
void report_undecodable(std::string_view voucher) {
    std::cerr << "tavrel: voucher " << records::get_text(voucher, ap::voucher_number)
              << " of vendor " << vendor_of(voucher)
              << ": its amount does not decode; the payee gets no check in this run\n";
}

// The next payee that can be paid, from the voucher that the scan holds on, its check not
// pushing the request's total `run_total` past the limit; the scan is left on that payee's
// first voucher, held for its check.
std::optional<Payee> prepare_next_payee(DataFiles& data, VoucherScan& vouchers, Money run_total) {
    while (const std::optional<std::string_view> held = vouchers.current()) {
        vouchers.begin_payee();
        const std::string vendor_number(vendor_of(*held));
        records::put_text(data.vendor_record, ve::vendor_number, vendor_number);
        const bool vendor_found =
            data.vendor.read(data.vendor_record, 0, files::Lock::none).successful();
        const bool one_per_voucher =
            vendor_found &&
            records::get_text(data.vendor_record, ve::one_check_per_voucher_flag) == "Y";

        Money amount;
        bool payable = vendor_found;
        std::vector<std::string> journal_vouchers;
        for (;;) {
            journal_vouchers.push_back(journal_voucher_entry(vouchers.as_read()));
            const std::optional<Money> paid = decoded_pay_amount(*vouchers.current());
            if (!paid) {
                report_undecodable(*vouchers.current());
                payable = false;
            } else {
                amount = amount + *paid;
                payable = payable && amount.magnitude() <= k_most_payable;
            }
            vouchers.read_next();
            const std::optional<std::string_view> next = vouchers.current();
            if (one_per_voucher || !next || vendor_of(*next) != vendor_number)
                break;
        }
        if (!payable || amount.is_negative() || run_total + amount > k_most_payable)
            continue;
        switch (vouchers.begin_check(journal_vouchers.size())) {
        case VoucherScan::CheckStart::held:
            return Payee{data.vendor_record, std::string(*vouchers.current()), amount,
                         std::move(journal_vouchers)};
        case VoucherScan::CheckStart::sum_again:
            // A first voucher that changed under the run since it was summed: the payee is
            // summed again from where the scan stands.
            continue;
        case VoucherScan::CheckStart::failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

Formatting format_checks(RunContext& ctx, CheckPages& pages, VoucherScan& vouchers) {
    DataFiles& data = *ctx.data;
    StandingChecks standing(data.apchkf, ctx.run_cash_account);
    std::optional<Payee> payee;
    if (vouchers.start())
        payee = prepare_next_payee(data, vouchers, ctx.run_check_total);
    while (payee) {
        if (ctx.mode == RunMode::check_run && standing.holds(ctx.check_number))
            return Formatting::number_standing;
        if (!ctx.journal.active() && !begin_request_journal(ctx))
            return Formatting::not_stored;
        start_check_print(ctx);
        if (!ctx.print_continue)
            return Formatting::done;
        const std::string_view vendor_number = records::get_text(payee->vendor, ve::vendor_number);
        if (!ctx.journal.note_check({ctx.check_number, std::string(vendor_number), std::nullopt,
                                     std::move(payee->journal_vouchers)}))
            return Formatting::not_stored;
        ctx.checks_formatted = true;
        bool written = true;
        pages.format_check(
            {payee->vendor, ctx.check_number, payee->amount}, vouchers,
            [&](const PageImage& page) { written = write_check_page(ctx, page) && written; });
        if (!written)
            return Formatting::work_file_failed;
        switch (vouchers.check_marks()) {
        case VoucherScan::CheckMarks::stored:
            break;
        case VoucherScan::CheckMarks::mark_not_stored:
            return Formatting::not_stored;
        case VoucherScan::CheckMarks::voucher_changed:
            return Formatting::voucher_changed;
        }
        ctx.run_check_count = (ctx.run_check_count + 1) % 1'000'000;
        ctx.run_check_total = ctx.run_check_total + payee->amount;
        // A record that the check replaces is written down before it is replaced.
        const RegisterWrite registered = write_register_record(
            data.apchkf, data.apchkf_record,
            {ctx.run_cash_account, ctx.check_number, vendor_number, ctx.check_date, payee->amount,
             payee->first_voucher},
            [&](std::string_view replaced) { return ctx.journal.note_replaced(replaced); });
        if (!registered.stored)
            return Formatting::not_stored;
        ctx.check_number = next_check_number(ctx.check_number);
        payee = prepare_next_payee(data, vouchers, ctx.run_check_total);
    }
    return Formatting::done;
}

} // namespace vuro::checks
