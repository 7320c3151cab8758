// What each run mode does with a request whose data files opened and whose bank passed the
// MICR test: print its checks ("5 "), print a run again ("7 "), or void a run's checks in the
// check register ("8 "). Each rewrites the request record itself when it has an outcome.
#pragma once

#include "checks/run/run_context.hpp"

namespace vuro::checks {

// Mode "5 ". An unusable check date ends the run; the request gets no status.
void check_run(RunContext& ctx);
// Mode "7 ". An unusable check date, or a range that names no check, ends the run.
void reprint_run(RunContext& ctx);
// Mode "8 ". A request whose range names no check is left as it is, with its work file.
void status_run(RunContext& ctx);

// Rewrites the record just read in the request file with its outcome. False when it could not
// be written, said on standard error with `unwritten`: what becomes of the outcome then.
bool rewrite_request(RunContext& ctx, std::string_view unwritten = "the request stays as it was");

// The request record as a run that printed its checks leaves it: its work file, range,
// count and total, `status_word` and "7".
std::string printed_request(const RunContext& ctx, std::string_view status_word);
// As a run that printed nothing leaves it: count and total zero, "FAILED" in a blank status
// word, "9"; a reprint with new numbers also "FAILED" as its work file.
std::string failed_request(const RunContext& ctx);

} // namespace vuro::checks
