/*
 * Copies the request and the run's account, numbers and date into one entry and stores it in the
 * data folder.
 */
#include "checks/run/request_journal.hpp"

#include "checks/run/request_runs.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <unistd.h>

namespace vuro::checks {

bool begin_request_journal(RunContext& ctx) {
    JournalEntry entry;
    entry.process = ::getpid();
    entry.request_file = ctx.request_file_path;
    entry.request_line = ctx.request_line;
    entry.request_read = ctx.request_as_read;
    // Composed in advance from the request as it stands, so the failed outcome is already on
    // record if the run stops early.
    entry.request_failed = failed_request(ctx);
    entry.cash_account = ctx.run_cash_account;
    entry.bank_code = ctx.run_bank_code;
    entry.last_check_before = ctx.run_last_check_used;
    entry.first_check = ctx.run_first_check_number;
    entry.check_date = ctx.check_date;
    // Blank at full field width: no work file is named yet.
    entry.work_file = std::string(records::request::work_file_path.width, ' ');
    return ctx.journal.begin(host_field(ctx, frame::host_block::data_folder), std::move(entry));
}

} // namespace vuro::checks
