/*
 * Drives a run from start to exit. The frame, the panel file and the workstation settings come
 * first, because the check that may refuse the run needs them and must pass before a data file is
 * opened. The loop then turns on two flags in the context: no_bank chooses between the list and
 * adding a first account, and end_of_run stops it. Whether refused, failed or finished,
 * bank_setup_main ends in end_bank_run.
 */
#include "bank/main_line.hpp"

#include "bank/files/bank_accounts.hpp"
#include "bank/files/bank_files.hpp"
#include "bank/files/host_accounts.hpp"
#include "bank/windows/bank_account_window.hpp"
#include "bank/windows/bank_list_window.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/panel_files.hpp"
#include "frame/program_start.hpp"
#include "frame/server_settings.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace {

namespace hb = frame::host_block;

// Why the run may open no data file, as a message; empty when it may.
std::string_view refusal_to_start(const BankContext& ctx) {
    if (!frame::is_valid_community_code(ctx.host_field(hb::community_code)))
        return "Error: Invalid Community Code!";
    if (ctx.frame.signature_setup_on && records::is_blank(ctx.frame.install_folder.text))
        return "Error: The Install folder is not set!";
    return {};
}

} // namespace

void bank_setup_main(BankContext& ctx) {
    frame::Frame& frame = ctx.frame;
    frame::start_program(frame);
    frame::open_ap_pan(frame);
    frame::read_workstation_settings(frame);
    if (const std::string_view refusal = refusal_to_start(ctx); !refusal.empty()) {
        frame::put_item(frame.message_text, refusal);
        frame::show_message(frame);
    } else {
        open_bank_files(ctx);
        if (ctx.setup_failure) {
            show_setup_failure(ctx);
        } else {
            while (!ctx.end_of_run)
                bank_main_cycle(ctx);
            // This reads CSHACT, so it has to come before end_bank_run closes the files; a refused
            // run or a failed open skips it.
            sync_operating_cash_account(ctx);
        }
    }
    end_bank_run(ctx);
}

void end_bank_run(BankContext& ctx) {
    close_bank_files(ctx);
    frame::use_ap_pan(ctx.frame);
    frame::close_down_program(ctx.frame);
}

void bank_main_cycle(BankContext& ctx) {
    // With no account on file there is nothing to choose from, so the turn goes straight to adding
    // code "01".
    if (ctx.no_bank) {
        ctx.selected_bank_code = "01";
        ctx.edit_mode = EditMode::add;
    } else {
        ctx.browse_from_main_window = false;
        const ListOutcome list = run_bank_list_window(ctx);
        // A list that could not be opened ends the run as well; otherwise the loop would keep
        // trying to open it.
        if (!list.opened || list.key == panels::k_key_closed || list.key == k_leave_list_key) {
            ctx.end_of_run = true;
            return;
        }
    }
    ctx.database.clear_store_id_on_file();
    if (ctx.edit_mode == EditMode::change) {
        records::put_text(ctx.cshact.record, records::cshact::bank_code, ctx.selected_bank_code);
        // Class '2' means the chosen account is no longer on file; the turn ends without a window
        // and the next one loads the list afresh.
        if (ctx.cshact->read(ctx.cshact.record, 0, files::Lock::none).first() == '2')
            return;
    }
    run_bank_account_window(ctx);
    // The scan renews no_bank after the first account window. If there is still no account the run
    // ends, since the next turn would only offer the same window again.
    if (ctx.no_bank) {
        scan_bank_accounts(ctx);
        if (ctx.no_bank)
            ctx.end_of_run = true;
    }
}

} // namespace vuro::bank
