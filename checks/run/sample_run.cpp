/*
 * Settles the print options first, because the layout code they give picks the form, then starts
 * the job and sends one page directly, with no work file between.
 */
#include "checks/run/sample_run.hpp"

#include "checks/pages/sample_check.hpp"
#include "checks/run/print_options.hpp"
#include "checks/run/print_steps.hpp"
#include "frame/fixed_text.hpp"

namespace vuro::checks {

void sample_check_run(RunContext& ctx) {
    // A sample never shows a bank's signature.
    prepare_print_options(ctx, blank_signature_images());
    const FormSpec& form = form_for_layout(ctx.choices.layout_code);
    ctx.form_id = frame::fixed_text(form.form_id, ctx.form_id.size());
    ctx.print_continue = true;
    const JobStart started = print_check_pages(ctx);
    if (started == JobStart::start_failed || started == JobStart::printer_failed)
        report_printer_failure(ctx, started);
    // An abandoned printer choice is not one of the failures above; it shows only as
    // `print_continue` turned false.
    if (!ctx.print_continue)
        return;
    ctx.print.print_page(ctx.form_id, format_sample_check(form).bytes());
    end_print_job(ctx);
}

} // namespace vuro::checks
