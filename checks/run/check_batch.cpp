#include "checks/run/check_batch.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/pages/community_lines.hpp"
#include "checks/run/bank_setup.hpp"
#include "checks/run/check_loop.hpp"
#include "checks/run/data/check_register.hpp"
#include "checks/run/journal/take_back.hpp"
#include "checks/run/print_steps.hpp"
#include "checks/run/printing/work_pages.hpp"
#include "checks/run/request_runs.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/request.hpp"
#include "records/layouts/syctlf.hpp"

#include <iostream>

namespace vuro::checks {

namespace {

namespace rq = records::request;

std::string stub_line(const RunContext& ctx) {
    const std::string_view name = host_field(ctx, frame::host_block::title_community_name);
    const bool code_flag =
        records::get_text(ctx.data->syctlf_record, records::syctlf::community_code_flag) == "Y";
    return stub_community_line(records::get_text(ctx.request, rq::community_code), name, code_flag);
}

// Says on standard error why the request's checks are taken back before they are printed.
void report_unfinished(const RunContext& ctx, Formatting formatted) {
    const std::string_view bank = ctx.run_bank_code;
    switch (formatted) {
    case Formatting::not_stored:
        std::cerr << "tavrel: a record of the checks of bank " << bank
                  << " could not be stored; the request's checks are taken back\n";
        break;
    case Formatting::voucher_changed:
        std::cerr << "tavrel: a voucher of the checks of bank " << bank
                  << " changed at another station while its check was made; the request's"
                     " checks are taken back\n";
        break;
    case Formatting::number_standing:
        std::cerr << "tavrel: check number " << ctx.check_number << " of bank " << bank
                  << " stands in the check register; the request is not printed and its checks"
                     " are taken back (set the bank's last check used past the register's"
                     " checks and run again)\n";
        break;
    case Formatting::done:
    case Formatting::work_file_failed:
        break;
    }
}

} // namespace

void remove_own_checks(RunContext& ctx) {
    if (ctx.journal.active() && !(take_back(*ctx.data, ctx.journal.entry()) &&
                                  ctx.data->sync_books() && ctx.journal.clear())) {
        std::cerr << "tavrel: the checks of bank " << ctx.run_bank_code
                  << " could not all be taken back; the next run takes them back\n";
        ctx.journal.drop();
    }
    ctx.checks_formatted = false;
}

JobStart run_checks(RunContext& ctx, std::string_view status_word) {
    DataFiles& data = *ctx.data;
    ctx.run_check_count = 0;
    ctx.run_check_total = Money();
    ctx.checks_formatted = false;
    ctx.checks_printed = false;

    ctx.run_first_check_number = next_check_number(ctx.run_last_check_used);
    ctx.check_number = ctx.run_first_check_number;
    const std::string stub_community = stub_line(ctx);
    const FormSpec& form = form_for_layout(ctx.choices.layout_code);
    ctx.form_id = frame::fixed_text(form.form_id, ctx.form_id.size());
    CheckPages pages(form, {data.syctlf_record, data.compfi_record, data.cshkrn_record,
                            records::get_text(ctx.request, rq::community_code), stub_community,
                            ctx.check_date});
    // Two requests of a file for one bank would otherwise pay the same vouchers twice: the
    // vouchers stay selected until the host posts the checks.
    auto paid_by_standing_check = [&](std::string_view voucher) {
        return is_standing_check(data.apchkf, ctx.run_cash_account,
                                 records::get_text(voucher, records::apopen::paid_check_number));
    };
    VoucherScan vouchers(data.apopen, data.apopen_record, ctx.run_bank_code,
                         records::get_text(data.syctlf_record, records::syctlf::default_bank_code),
                         paid_by_standing_check);

    if (const Formatting formatted = format_checks(ctx, pages, vouchers);
        formatted != Formatting::done) {
        report_unfinished(ctx, formatted);
        remove_own_checks(ctx);
        ctx.work_file.close();
        return JobStart::ready;
    }
    if (!ctx.checks_formatted || !ctx.work_file.is_open())
        return JobStart::ready;

    // The pages are on the disk before a request can name the file as printed.
    const bool pages_synced = ctx.work_file.sync();
    ctx.work_file.close();
    if (!pages_synced || !ctx.work_file.open_input()) {
        remove_own_checks(ctx);
        return JobStart::ready;
    }
    const JobStart started = print_check_pages(ctx);
    if (started == JobStart::start_failed || started == JobStart::printer_failed) {
        remove_own_checks(ctx);
        ctx.work_file.remove();
        return started;
    }
    if (!ctx.print_continue) {
        remove_own_checks(ctx);
        records::put_text(ctx.request, rq::status_word, "CANCELLED");
        ctx.work_file.remove();
        return JobStart::ready;
    }
    // The run's last number is stored and the outcome written down before the pages are
    // saved: once they are, a run that dies is finished by the next one, not taken back. So
    // the journal's printing state (with every check noted) and then the books go on the disk
    // before the pages' file is linked. A name reserved anew (another file took the first)
    // needs the number stored only once.
    bool last_stored = false;
    const auto store_before_save = [&](const PartName& reserved) {
        if (!last_stored)
            last_stored = update_last_check_used(ctx);
        if (!last_stored) {
            std::cerr << "tavrel: the last check used of bank " << ctx.run_bank_code
                      << " could not be stored; the request's checks are taken back\n";
            return false;
        }
        if (!ctx.journal.note_printing(printed_request(ctx, status_word), reserved.path,
                                       reserved.identifier))
            return false;
        if (!data.sync_books()) {
            std::cerr << "tavrel: the checks of bank " << ctx.run_bank_code
                      << " could not be put on the disk; the request's checks are taken back\n";
            return false;
        }
        return true;
    };
    ctx.checks_printed = print_work_pages(ctx.print, ctx.work_file, ctx.form_id, store_before_save);
    ctx.work_file.close();
    if (!ctx.checks_printed) {
        // Pages that are not safely printed take their checks back, as a cancel does.
        remove_own_checks(ctx);
        ctx.work_file.remove();
    }
    return JobStart::ready;
}

} // namespace vuro::checks
