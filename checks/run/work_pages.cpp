#include "checks/run/work_pages.hpp"

#include "checks/run/print_steps.hpp"

namespace vuro::checks {

bool print_work_pages(RunContext& ctx) {
    std::string record;
    for (;;) {
        const files::FileStatus read = ctx.work_file.read_page(record);
        if (read.first() == '1')
            return true;
        if (!read.successful())
            return false;
        ctx.print.print_page(ctx.form_id, record);
    }
}

Reprint reprint_work_file(RunContext& ctx) {
    if (!ctx.work_file.open_input())
        return Reprint::not_opened;
    Reprint outcome = Reprint::stopped;
    const JobStart started = print_check_pages(ctx);
    if (started == JobStart::start_failed || started == JobStart::printer_failed)
        report_printer_failure(ctx, started);
    if (ctx.print_continue && print_work_pages(ctx))
        outcome = Reprint::printed;
    ctx.work_file.close();
    return outcome;
}

} // namespace vuro::checks
