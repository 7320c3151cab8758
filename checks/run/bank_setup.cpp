/*
 * Takes a bank account into the run and stores its last check used afterwards. test_micr_setup
 * fills the run's cash account, bank code and last check used, which the later steps rely on;
 * update_last_check_used uses that bank code to find the account again. Both go through the shared
 * CSHACT record area, so each read replaces what it held.
 */
#include "checks/run/bank_setup.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/run/print_options.hpp"
#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"

namespace vuro::checks {

namespace {

namespace ca = records::cshact;
namespace hb = frame::host_block;

} // namespace

MicrSetup test_micr_setup(RunContext& ctx) {
    DataFiles& data = *ctx.data;
    data.cshact.read(data.cshact_record, 0, files::Lock::none);
    // The bank code goes into the MICR record area first, because the read that follows looks the
    // record up by it.
    records::put_text(data.cshkrn_record, records::cshkrn::bank_code,
                      records::get_text(data.cshact_record, ca::bank_code));
    const bool micr_found = data.cshkrn.read(data.cshkrn_record).successful();
    const bool prints = ctx.mode == RunMode::check_run || ctx.mode == RunMode::reprint;
    if (prints) {
        // The layout is set before the MICR test, so it is in place even when the answer is
        // no_micr. The run's account fields, however, are not touched in that case.
        ctx.choices.layout_code = layout_code_of(ctx.print_options);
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

bool set_last_check_used(DataFiles& data, std::string_view bank_code, std::string_view number,
                         std::optional<std::string_view> only_from) {
    std::string& record = data.cshact_record;
    records::put_text(record, ca::bank_code, bank_code);
    const files::FileStatus read = frame::retry_while_locked_for(
        frame::k_lock_wait_limit, [&] { return data.cshact.read(record); });
    // A missing account counts as success, while any other failed read, such as a lock that
    // outlasts the wait, answers false.
    if (read == files::status::not_found)
        return true;
    if (!read.successful())
        return false;
    // The read may hold the account locked for the rewrite, so leaving it unchanged has to release
    // it here. This too counts as success.
    if (only_from && records::get_text(record, ca::last_check_used) != *only_from) {
        data.cshact.unlock();
        return true;
    }
    records::put_text(record, ca::last_check_used, number);
    return data.cshact.rewrite(record) == files::status::ok;
}

bool update_last_check_used(RunContext& ctx) {
    // The number before the run's next: 999999 when the run ended on it.
    return set_last_check_used(*ctx.data, ctx.run_bank_code,
                               previous_check_number(ctx.check_number));
}

} // namespace vuro::checks
