// The working data of one check run: the arguments, the request record, the run's flags and
// the items of the request being treated, with the data files, the work file and the print
// session that the run's procedures share. One object per run, passed to every procedure.
#pragma once

#include "checks/run/data/data_files.hpp"
#include "checks/run/data/voucher_scan.hpp"
#include "checks/run/journal/run_journal.hpp"
#include "checks/run/journal/station_guard.hpp"
#include "checks/run/printing/print_choices.hpp"
#include "checks/run/printing/print_session.hpp"
#include "checks/run/printing/work_file.hpp"
#include "frame/frame.hpp"
#include "platform/files/file.hpp"
#include "platform/print/blocks.hpp"
#include "records/codec.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/request.hpp"
#include "records/money.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuro::checks {

using records::Money;

enum class RunMode : std::uint8_t {
    sample = 0,       // "0 "
    check_run = 5,    // "5 "
    register_run = 6, // "6 "
    reprint = 7,      // "7 "
    status_run = 8,   // "8 "
};

// The widths of the command line's request file path and print options (print_options.hpp),
// as read_arguments (run_control.cpp) takes them.
inline constexpr std::size_t k_request_file_path_width = 100;
inline constexpr std::size_t k_print_options_width = 80;

struct RunContext {
    RunContext(frame::Frame& run_frame, print::PrintLibrary& library)
        : frame(run_frame), print(library, run_frame.return_code) {}

    frame::Frame& frame;
    RunMode mode = RunMode::sample;
    std::string request_file_path = std::string(k_request_file_path_width, ' ');
    std::string print_options = std::string(k_print_options_width, ' ');

    // The request file and the record just read.
    std::optional<files::File> request_file;
    std::string request = std::string(records::request::k_length, ' ');
    std::string request_as_read = std::string(records::request::k_length, ' ');
    std::int64_t request_line = 0;     // the line of the record just read, from 1
    bool request_file_refused = false; // the file named is not a request file
    bool request_loop_ended = false;

    bool print_continue = false; // false once printing cannot go on; ends the request loop
    bool abandon_run = false;    // the request file did not open, or printing stopped
    // A check was formatted (mode "5 ", "7 "; decides the bank update), a range voided (mode
    // "8 ") or a hand-over asked for (mode "6 "; both call the check-register program).
    bool checks_formatted = false;
    bool checks_printed = false;  // every page of the request's checks was printed
    bool request_printed = false; // a request of this run was marked "PRINTED"

    PrintChoices choices;
    std::string check_date = std::string(records::apchkf::register_check_date.width, ' ');
    std::string form_id = std::string(print::page_block::form_id.width, ' ');

    // The request being treated.
    std::optional<DataFiles> data;
    std::string run_cash_account = std::string(records::cshact::gl_account.width, ' ');
    std::string run_bank_code = std::string(records::cshact::bank_code.width, ' ');
    std::string run_last_check_used = std::string(records::cshact::last_check_used.width, '0');
    std::string run_first_check_number =
        std::string(records::request::first_check_number.width, '0');
    std::string check_number = std::string(records::apchkf::register_check_number.width, '0');
    std::int64_t run_check_count = 0;
    Money run_check_total;
    RunJournal journal;                // what the request's run is about to do, until final
    std::optional<StationGuard> guard; // the request's bank account, kept from other runs

    WorkFile work_file;
    PrintSession print;
};

// A field of the host parameter block.
inline std::string_view host_field(const RunContext& ctx, const records::Field& field) {
    return records::get_text({ctx.frame.block.data(), ctx.frame.block.size()}, field);
}

} // namespace vuro::checks
