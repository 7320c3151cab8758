/*
 * Takes a bank account's details into the run context before checks are made, and stores the last
 * number used afterwards. test_micr_setup has to come first. The bank code it leaves in the
 * context names the account to store to, and the last check used it leaves there shows later
 * whether the account was changed meanwhile.
 */
#include "checks/run/bank_setup.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/run/data/last_check_used.hpp"
#include "checks/run/print_options.hpp"
#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"

#include <iostream>

namespace vuro::checks {

namespace {

namespace ca = records::cshact;
namespace hb = frame::host_block;

// Whether `held` is a number set ahead of the run's checks `first` to `last` (past 999999 on
// from 000001 when `last` sorts before `first`): past the last, and not among the run's own.
bool is_ahead_of_run(std::string_view held, std::string_view first, std::string_view last) {
    // Text order matches number order only between digit strings of equal width.
    if (!records::is_digits(held) || held.size() != ca::last_check_used.width)
        return false;
    // For a run from 000101 to 000120, 000150 is ahead and 000110 is not. For one from 999998 to
    // 000003, 000500 is ahead but 999999 is the run's own.
    return held > last && (first <= last || held < first);
}

} // namespace

MicrSetup test_micr_setup(RunContext& ctx) {
    DataFiles& data = *ctx.data;
    data.cshact.read(data.cshact_record, 0, files::Lock::none);
    records::put_text(data.cshkrn_record, records::cshkrn::bank_code,
                      records::get_text(data.cshact_record, ca::bank_code));
    const bool micr_found = data.cshkrn.read(data.cshkrn_record).successful();
    const bool prints = ctx.mode == RunMode::check_run || ctx.mode == RunMode::reprint;
    if (prints) {
        ctx.choices.layout_code = layout_code_of(ctx.print_options);
        // Returning here leaves the account, bank code and last check used of the context as they
        // were.
        if (!micr_found)
            return MicrSetup::no_micr;
    }
    ctx.run_cash_account = records::get_text(data.cshact_record, ca::gl_account);
    records::put_text(ctx.frame.block, hb::cash_gl_account, ctx.run_cash_account);
    ctx.run_last_check_used = records::get_text(data.cshact_record, ca::last_check_used);
    ctx.run_bank_code = records::get_text(data.cshact_record, ca::bank_code);
    records::put_text(ctx.frame.block, hb::host_bank_code, ctx.run_bank_code);
    return MicrSetup::ready;
}

bool update_last_check_used(RunContext& ctx) {
    // The number before the run's next: 999999 when the run ended on it.
    const std::string last = previous_check_number(ctx.check_number);
    std::string kept;
    const bool saved =
        store_last_check_used(*ctx.data, ctx.run_bank_code, last, [&](std::string_view held) {
            // The starting number is tested first because it can look ahead after a wrap: a run
            // from 000001 to 000005 that started from 999999 would otherwise take it for another
            // station's number.
            if (held == ctx.run_last_check_used ||
                !is_ahead_of_run(held, ctx.run_first_check_number, last))
                return false;
            kept = held;
            return true;
        });
    if (!kept.empty())
        std::cerr << "tavrel: the last check used of bank " << ctx.run_bank_code << " was set to "
                  << kept << " at another station during the run; it is kept (the run's last"
                  << " check is " << last << ")\n";
    return saved;
}

} // namespace vuro::checks
