#include "checks/run/work_pages.hpp"

#include "checks/run/print_steps.hpp"
#include "records/codec.hpp"

#include <iostream>

namespace vuro::checks {

namespace {

// Every page of the open work file into the job; false at a read or page that failed.
bool print_every_page(RunContext& ctx) {
    std::string record;
    for (;;) {
        const files::FileStatus read = ctx.work_file.read_page(record);
        // Status class 1 is end of file, the normal way out, so it is tested before the failure
        // check; a file without records prints nothing and still counts as success.
        if (read.first() == '1')
            return true;
        if (!read.successful())
            return false;
        if (!ctx.print.print_page(ctx.form_id, record))
            return false;
    }
}

} // namespace

bool print_work_pages(RunContext& ctx,
                      const std::function<bool(const PartName& reserved)>& before_save) {
    if (!print_every_page(ctx)) {
        ctx.print.drop_part();
        std::cerr << "tavrel: the pages of " << records::trimmed(ctx.work_file.path())
                  << " could not all be printed\n";
        return false;
    }
    for (;;) {
        const std::optional<PartName> part = ctx.print.reserve_part();
        if (!part) {
            ctx.print.drop_part();
            break;
        }
        if (before_save && !before_save(*part)) {
            ctx.print.drop_part();
            return false;
        }
        // Another run may have saved its pages under the name meanwhile: a new name.
        const PartSave saved = ctx.print.save_part(*part);
        if (saved == PartSave::saved)
            return true;
        if (saved == PartSave::failed)
            break; // the library has dropped the pages
    }
    std::cerr << "tavrel: the printed pages of " << records::trimmed(ctx.work_file.path())
              << " could not be saved\n";
    return false;
}

Reprint reprint_work_file(RunContext& ctx) {
    if (!ctx.work_file.open_input())
        return Reprint::not_opened;
    // Stays stopped unless the last step succeeds, so a printer failure and a page failure give
    // the same answer.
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
