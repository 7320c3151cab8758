// The print phase of a work file: its page records read back in file order and printed as
// pages of the form that the run's layout names.
#pragma once

#include "checks/run/run_context.hpp"

#include <functional>

namespace vuro::checks {

// Prints every page of the open work file into the job and has them saved as one part of it:
// true only once they are whole on disk (and handed to a print queue). False when a read or a
// page failed or the part could not be saved; its pages are then dropped from the job.
// `before_save`, when given, is told the file reserved for the pages before they are saved
// (again for each name reserved anew when another file took the one before); when it answers
// false, the pages are dropped.
bool print_work_pages(RunContext& ctx,
                      const std::function<bool(const PartName& reserved)>& before_save = {});

enum class Reprint : std::uint8_t {
    printed = 0,     // every page was printed again
    not_opened = 1,  // the work file could not be opened (or was not a work file)
    stopped = 2,     // the printer choice was abandoned, or a read failed
};

// Prints an existing work file again, the one that the work file's path names.
Reprint reprint_work_file(RunContext& ctx);

} // namespace vuro::checks
