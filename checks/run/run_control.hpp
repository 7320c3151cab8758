// The top of the check run: the five arguments and the run mode, the request file treated
// record by record, and the end of the run.
//
// Arguments, in order: the run mode (2: "0 ", "5 ", "6 ", "7 ", "8 "), the request file's
// path (100), the print options (80, print_options.hpp), the screen height and width (5
// each). Every outcome goes back to the host in the request record.
#pragma once

#include "checks/run/run_context.hpp"

namespace vuro::checks {

// The mode that the two characters of the first argument name, or nullopt.
std::optional<RunMode> run_mode_of(std::string_view text);

// The whole run; ends it through end_check_program.
[[noreturn]] void run_check_program(RunContext& ctx);

// Closes the files, deletes the request file of an abandoned mode "5 " run that printed no
// request, hands modes "6 " and "8 " over to the host's check register program, makes the
// host's main panel file active again and ends the run with its answer as the exit code.
// Reached also from inside a request whose check date or range cannot be used.
[[noreturn]] void end_check_program(RunContext& ctx);

} // namespace vuro::checks
