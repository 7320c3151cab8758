// The print phase of a work file: its page records read back in file order and printed as
// pages of the form that the run's layout names.
#pragma once

#include "checks/run/printing/print_session.hpp"
#include "checks/run/printing/work_file.hpp"

#include <string_view>

#include <functional>

namespace vuro::checks {

// Prints every page of the open work file into the job, on the form `form_id`, and has them
// saved as one part of it: true only once they are whole on disk (and handed to a print
// queue). False when a read or a page failed or the part could not be saved; its pages are
// then dropped from the job.
// `before_save`, when given, is told the file reserved for the pages before they are saved
// (again for each name reserved anew when another file took the one before); when it answers
// false, the pages are dropped.
bool print_work_pages(PrintSession& print, WorkFile& work_file, std::string_view form_id,
                      const std::function<bool(const PartName& reserved)>& before_save = {});

} // namespace vuro::checks
