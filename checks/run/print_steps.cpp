/*
 * Takes a request through two phases: formatted pages go into a work file, then are read back into
 * the print job that the run's requests share. ctx.print_continue links the phases: once it is
 * false, neither a new work file nor a job is opened. reprint_work_file enters at the second phase
 * with a file that already exists.
 */
#include "checks/run/print_steps.hpp"

#include "checks/run/printing/signature_fields.hpp"
#include "checks/run/printing/work_pages.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/program_start.hpp"
#include "records/codec.hpp"

namespace vuro::checks {

void start_check_print(RunContext& ctx) {
    if (!ctx.print_continue || ctx.work_file.is_open())
        return;
    ctx.print.reset_page_blocks();
    ctx.print_continue =
        ctx.work_file.create(host_field(ctx, frame::host_block::data_folder),
                             ctx.frame.platform.clock.time_of_day(), [&](std::string_view path) {
                                 // The journal names the file before it exists.
                                 return !ctx.journal.active() || ctx.journal.note_work_file(path);
                             });
}

bool write_check_page(RunContext& ctx, const PageImage& page) {
    return ctx.work_file.write_page(page.bytes()).successful();
}

JobStart print_check_pages(RunContext& ctx) {
    if (!ctx.print_continue)
        return JobStart::abandoned;
    if (ctx.print.job_open()) {
        place_signatures(ctx.print, ctx.choices);
        return JobStart::ready;
    }
    const JobStart started = ctx.print.open_job(ctx.choices.page_adjustment,
                                                [&] { place_signatures(ctx.print, ctx.choices); });
    // Only an abandoned choice clears the flag here. After start_failed or printer_failed it is
    // still true, so the caller must look at the returned value too.
    if (started == JobStart::abandoned)
        ctx.print_continue = false;
    return started;
}

void report_printer_failure(RunContext& ctx, JobStart failure) {
    frame::Frame& frame = ctx.frame;
    if (failure == JobStart::start_failed) {
        frame::put_item(frame.message_text, "Error initializing printer");
        // The sign is dropped for display: a status of -18 is formatted as 18, four digits wide.
        const int status = ctx.print.failed_status();
        frame::put_item(frame.message_text_2,
                        records::digits_text(status < 0 ? -status : status, 4));
    } else {
        frame::put_item(frame.message_text, "Error selecting printer");
    }
    frame::show_message(frame);
    frame::stop_run(frame);
}

void end_print_job(RunContext& ctx) {
    if (!ctx.print.job_open())
        return;
    // The form calls belong inside the job, so they come before end_job.
    close_signature_form(ctx.print, ctx.choices);
    ctx.print.end_job();
}

Reprint reprint_work_file(RunContext& ctx) {
    if (!ctx.work_file.open_input())
        return Reprint::not_opened;
    Reprint outcome = Reprint::stopped;
    const JobStart started = print_check_pages(ctx);
    // report_printer_failure does not return, so the close below is reached only after a ready or
    // an abandoned start.
    if (started == JobStart::start_failed || started == JobStart::printer_failed)
        report_printer_failure(ctx, started);
    if (ctx.print_continue && print_work_pages(ctx.print, ctx.work_file, ctx.form_id))
        outcome = Reprint::printed;
    ctx.work_file.close();
    return outcome;
}

} // namespace vuro::checks
