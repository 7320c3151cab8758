// The print steps of a request: the page phase that writes the formatted pages into a new
// work file, the print start of the read-back (the run's one job, opened by the first
// request that prints), the end of the job, and a printer failure that ends the run.
#pragma once

#include "checks/pages/page_image.hpp"
#include "checks/run/run_context.hpp"

namespace vuro::checks {

// Before a check is formatted: opens a new work file when none is open. print_continue
// becomes false when none could be created; nothing happens once it is false.
void start_check_print(RunContext& ctx);

// The page output of the page phase: the page as one record of the work file. False when
// the record could not be written.
bool write_check_page(RunContext& ctx, const PageImage& page);

// The print start of a read-back, and of the sample's direct page: opens the run's job when
// none is open, its signature fields set before the printer is chosen; when one is open,
// sets the signature fields again for the request now printing. An abandoned printer choice
// makes print_continue false; a failed start or choice is returned for the caller to settle
// before report_printer_failure ends the run.
JobStart print_check_pages(RunContext& ctx);

// Shows "Error initializing printer" (with the status) or "Error selecting printer" and
// ends the run with the box's reply as the exit code.
[[noreturn]] void report_printer_failure(RunContext& ctx, JobStart failure);

// Ends the run's job when one is open, its forms put back first.
void end_print_job(RunContext& ctx);

enum class Reprint : std::uint8_t {
    printed = 0,    // every page was printed again
    not_opened = 1, // the work file could not be opened (or was not a work file)
    stopped = 2,    // the printer choice was abandoned, or a read failed
};

// Prints an existing work file again, the one that the work file's path names.
Reprint reprint_work_file(RunContext& ctx);

} // namespace vuro::checks
