/*
 * Drives a check run from its arguments to its exit code. Modes "0 " and "6 " end before any
 * request file is opened; for the others each record is read, treated, and its resources released
 * before the next. The procedures answer through RunContext rather than return values:
 * `print_continue` stops the request loop, and `abandon_run` and `checks_formatted` decide what
 * end_check_program does with the request file. Since end_check_program never returns and can be
 * called from deep inside a request, it has to work from whatever state the run has reached.
 */
#include "checks/run/run_control.hpp"

#include "checks/run/bank_setup.hpp"
#include "checks/run/data/request_check.hpp"
#include "checks/run/journal/run_recovery.hpp"
#include "checks/run/print_steps.hpp"
#include "checks/run/request_files.hpp"
#include "checks/run/request_runs.hpp"
#include "checks/run/sample_run.hpp"
#include "frame/host_programs.hpp"
#include "frame/panel_files.hpp"
#include "frame/program_start.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <iostream>

namespace vuro::checks {

namespace {

namespace rq = records::request;
namespace hb = frame::host_block;

// Each next() takes the following argument, so the order of these calls is the order of the
// command line. Mode and screen size go to the host block, path and options to the context;
// nothing is checked here.
void read_arguments(RunContext& ctx) {
    runtime::Arguments& arguments = ctx.frame.platform.arguments;
    records::put_text(ctx.frame.block, hb::run_mode, arguments.next(hb::run_mode.width));
    ctx.request_file_path = arguments.next(k_request_file_path_width);
    ctx.print_options = arguments.next(k_print_options_width);
    records::put_text(ctx.frame.block, hb::screen_height, arguments.next(hb::screen_height.width));
    records::put_text(ctx.frame.block, hb::screen_width, arguments.next(hb::screen_width.width));
}

// Ends a request that was turned down before its mode's run began. The result of rewrite_request
// is not looked at, as it reports a failed write itself and the loop goes on either way.
void mark_request(RunContext& ctx, std::string_view status_word) {
    records::put_text(ctx.request, rq::status_word, status_word);
    records::put_text(ctx.request, rq::status_code, "9");
    rewrite_request(ctx);
}

// Takes one request through its gates in order: data folder, recovery, data files, bank account,
// MICR test, then the run of the mode. A gate that fails marks the request and returns; files,
// journal and guard are left for process_request to release.
void treat_request(RunContext& ctx) {
    const std::string_view code = records::get_text(ctx.request, rq::community_code);
    records::put_text(ctx.frame.block, hb::data_folder, frame::data_folder_for(code));
    ctx.run_check_count = 0;
    ctx.run_check_total = Money();
    // A code that cannot name a folder opens no file.
    const bool valid_code = frame::is_valid_community_code(code);
    // Read back from the host block, so it must come after the data folder was stored there above.
    const std::string_view folder = host_field(ctx, hb::data_folder);
    const bool takes_numbers = ctx.mode == RunMode::check_run || ctx.mode == RunMode::reprint;
    // A copy of its own, as the request record it comes from is changed further down.
    const std::string bank(records::get_text(ctx.request, rq::bank_code));
    if (valid_code)
        recover_data_folder(folder, records::trimmed(ctx.request_file_path),
                            takes_numbers ? std::string_view(bank) : std::string_view{});
    const bool sound = valid_code && open_data_files(ctx);
    // Done before the first gate can fail, so a request marked "FILE ERR" or "NO MICR" goes back
    // with zero count and total. A reprint keeps the figures that its record came with.
    if (ctx.mode != RunMode::reprint) {
        records::put_text(ctx.request, rq::check_count, "000000");
        records::put_text(ctx.request, rq::check_total, "000000000.00");
    }
    if (!sound)
        return mark_request(ctx, "FILE ERR");
    // The guard comes before recover_bank, so that the journal is settled while no other run holds
    // the account. Mode "8 " takes no numbers and passes without a guard.
    if (takes_numbers) {
        // From here until the request's outcome is final no other run takes numbers of
        // the bank account; one that holds it longer than the wait makes the request fail.
        ctx.guard = StationGuard::take(folder, bank);
        if (!ctx.guard) {
            std::cerr << "tavrel: bank account " << bank << " of " << records::trimmed(folder)
                      << " is in use by another check run; its request is not printed\n";
            return mark_request(ctx, "FILE ERR");
        }
        // A journal left unsettled keeps what its run did: no new run may replace it.
        if (!recover_bank(folder, bank, records::trimmed(ctx.request_file_path))) {
            std::cerr << "tavrel: bank account " << bank << " of " << records::trimmed(folder)
                      << " has the journal of an earlier run that is not settled; its request "
                         "is not printed\n";
            return mark_request(ctx, "FILE ERR");
        }
    }
    records::put_text(ctx.frame.block, hb::program_title, ctx.frame.config.title);
    if (test_micr_setup(ctx) == MicrSetup::no_micr)
        return mark_request(ctx, "NO MICR");
    // The sample and register modes end in run_check_program before the request loop, so their
    // cases only complete the switch.
    switch (ctx.mode) {
    case RunMode::check_run:
    case RunMode::reprint:
        // Cleared for each request, so that an earlier request's checks do not count for this one.
        // It is not cleared here for mode "8 ", whose hand-over at the end of the run depends on
        // it.
        ctx.checks_formatted = false;
        if (ctx.mode == RunMode::check_run)
            check_run(ctx);
        else
            reprint_run(ctx);
        break;
    case RunMode::status_run:
        status_run(ctx);
        break;
    case RunMode::sample:
    case RunMode::register_run:
        break;
    }
}

void process_request(RunContext& ctx) {
    // Any read that does not give a record ends the requests, as the end of the file does.
    if (!ctx.request_file->read_next(ctx.request).successful()) {
        ctx.request_loop_ended = true;
        return;
    }
    ++ctx.request_line;
    // Kept apart because treat_request changes `request` in place.
    ctx.request_as_read = ctx.request;
    if (records::is_blank(records::get_text(ctx.request, rq::community_code)))
        return;
    // Reprints and status runs take only records flagged "Y"; mode "5 " takes every record with a
    // community code.
    const bool selection_only = ctx.mode == RunMode::reprint || ctx.mode == RunMode::status_run;
    if (selection_only && records::get_text(ctx.request, rq::selected_flag) != "Y")
        return;
    // Every return path of treat_request comes through the releases below. The guard goes last, so
    // another run gets the bank account only after this one has closed its data files and dropped
    // its journal.
    treat_request(ctx);
    close_data_files(ctx);
    ctx.journal.drop();
    ctx.guard.reset();
    if (!ctx.print_continue) {
        ctx.abandon_run = true;
        ctx.request_loop_ended = true;
    }
}

} // namespace

// Both characters count: "5 " is a mode, while "5" and " 5" give nullopt.
std::optional<RunMode> run_mode_of(std::string_view text) {
    if (text == "0 ")
        return RunMode::sample;
    if (text == "5 ")
        return RunMode::check_run;
    if (text == "6 ")
        return RunMode::register_run;
    if (text == "7 ")
        return RunMode::reprint;
    if (text == "8 ")
        return RunMode::status_run;
    return std::nullopt;
}

void run_check_program(RunContext& ctx) {
    frame::Frame& frame = ctx.frame;
    records::put_text(frame.block, hb::run_from_host_flag, "N");
    frame::open_vuro_pan(frame);
    read_arguments(ctx);
    const std::optional<RunMode> mode = run_mode_of(host_field(ctx, hb::run_mode));
    // end_check_program does not return, so the mode is present below. No flag is set yet, so this
    // end neither deletes a file nor calls the register program.
    if (!mode)
        end_check_program(ctx);
    ctx.mode = *mode;
    if (ctx.mode != RunMode::sample && records::is_blank(ctx.request_file_path))
        end_check_program(ctx);
    records::put_text(frame.block, hb::run_date, frame.platform.clock.date());
    frame::build_title_line(frame);
    records::put_text(frame.block, hb::run_from_host_flag, "Y");

    if (ctx.mode == RunMode::sample) {
        sample_check_run(ctx);
        end_check_program(ctx);
    }
    if (ctx.mode == RunMode::register_run) {
        // Nothing is printed in this mode; the flag is what makes end_check_program call the check
        // register program.
        ctx.checks_formatted = true;
        end_check_program(ctx);
    }

    // Must be true before the loop, since process_request ends the run after a request that leaves
    // it false.
    ctx.print_continue = true;
    const std::string request_path(records::trimmed(ctx.request_file_path));
    // Nothing is rewritten in a file that is not a request file.
    if (const std::optional<std::string> fault = request_file_fault(request_path)) {
        std::cerr << "tavrel: " << request_path << " is not a request file (" << *fault
                  << "); it is left as it is\n";
        // Makes the exit code 1. `abandon_run` stays false, so the refused file cannot be deleted
        // at the end.
        ctx.request_file_refused = true;
        end_check_program(ctx);
    }
    recover_request_file_communities(request_path);
    ctx.request_file.emplace(std::string(records::trimmed(ctx.request_file_path)),
                             files::FileSpec::line_sequential(rq::k_length));
    // Opened for both reading and writing because outcomes are written back into the records just
    // read.
    if (ctx.request_file->open(files::OpenMode::io) != files::status::ok) {
        std::cerr << "tavrel: the request file " << request_path
                  << " cannot be opened for reading and writing; no request is treated\n";
        ctx.request_file.reset();
        ctx.abandon_run = true;
        end_check_program(ctx);
    }
    while (!ctx.request_loop_ended)
        process_request(ctx);
    end_print_job(ctx);
    end_check_program(ctx);
}

// The request file is closed before it may be deleted or its path handed to the register program.
// Files that were never opened are no obstacle, as early ends come here too.
void end_check_program(RunContext& ctx) {
    frame::Frame& frame = ctx.frame;
    close_data_files(ctx);
    if (ctx.request_file) {
        ctx.request_file->close();
        ctx.request_file.reset();
    }
    end_print_job(ctx);
    const bool hands_over = ctx.mode == RunMode::register_run || ctx.mode == RunMode::status_run;
    // Only mode "5 " can lose its request file. An abandoned mode "8 " run falls through to the
    // second branch and still hands over if `checks_formatted` is set; an abandoned reprint does
    // neither.
    if (ctx.abandon_run && ctx.mode == RunMode::check_run) {
        // The outcomes of printed requests are never lost with the file: this run's (even one
        // not yet written, which the next run writes) and those it holds of earlier runs.
        const std::string_view path = records::trimmed(ctx.request_file_path);
        if (ctx.request_printed || holds_printed_outcome(path))
            std::cerr << "tavrel: the run stopped; the request file " << path
                      << " is kept, as it holds the outcome of a printed request\n";
        else if (files::delete_file(path).successful())
            std::cerr << "tavrel: the run stopped before a request was printed; the request"
                      << " file " << path << " is deleted\n";
    } else if (ctx.checks_formatted && hands_over) {
        records::put_text(frame.block, hb::host_request_path, ctx.request_file_path);
        frame::call_host_program(frame, frame::k_check_register_program);
        ctx.checks_formatted = false;
    }
    frame::use_vuro_pan(frame);
    if (ctx.request_file_refused)
        frame.return_code = 1;
    frame::stop_run(frame);
}

} // namespace vuro::checks
