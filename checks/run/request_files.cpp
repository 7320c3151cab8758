#include "checks/run/request_files.hpp"

#include "checks/run/data/bank_balance.hpp"
#include "records/codec.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/request.hpp"
#include "records/layouts/syctlf.hpp"

#include <filesystem>
#include <iostream>

namespace vuro::checks {

namespace {

namespace rec = records;
namespace hb = frame::host_block;
using files::OpenMode;

constexpr std::uint64_t k_first_record = 1;

// Says which file of the request failed, and with what status, for a request that ends
// "FILE ERR": a file that is missing, damaged or not a data file at all.
void report_file_failure(const RunContext& ctx, const files::File& file, std::string_view what) {
    std::cerr << "tavrel: the data file "
              << std::filesystem::absolute(files::os_path(file.host_path())).string() << ' ' << what
              << " (status " << file.status().text() << "); the request on line "
              << ctx.request_line << " is marked \"FILE ERR\"\n";
}

bool opened(const RunContext& ctx, files::File& file, OpenMode mode) {
    if (file.open(mode) == files::status::ok)
        return true;
    report_file_failure(ctx, file, "does not open");
    return false;
}

// A read that found nothing ends the request without more to say; any other failure is the
// file's.
void report_read_failure(const RunContext& ctx, const files::File& file) {
    const char kind = file.status().code[0];
    if (kind != '0' && kind != '1' && kind != '2')
        report_file_failure(ctx, file, "cannot be read");
}

// The community name, from its first non-blank character on, into the title line. An
// all-blank name blanks it: the stubs of each request print its own community's name.
void put_title_community_name(frame::Frame& frame, std::string_view name) {
    const std::size_t first = name.find_first_not_of(' ');
    rec::put_text(frame.block, hb::title_community_name,
                  first == std::string_view::npos ? std::string_view() : name.substr(first));
}

// Reads the request's bank account without lock and computes its balance; false when the
// account is not found.
bool read_bank_account(RunContext& ctx) {
    DataFiles& data = *ctx.data;
    const std::string_view bank_code = rec::get_text(ctx.request, rec::request::bank_code);
    rec::put_text(data.cshact_record, rec::cshact::bank_code, bank_code);
    rec::put_text(ctx.frame.block, hb::host_bank_code, bank_code);
    if (!data.cshact.read(data.cshact_record, 0, files::Lock::none).successful()) {
        report_read_failure(ctx, data.cshact);
        return false;
    }
    compute_bank_balance(ctx.frame, data.gltrxs, data.gltrxs_record,
                         rec::get_text(data.cshact_record, rec::cshact::gl_account));
    return true;
}

// Whether the bank has a selected voucher, looked at without lock.
bool has_selected_voucher(RunContext& ctx) {
    DataFiles& data = *ctx.data;
    VoucherScan probe(data.apopen, data.apopen_record,
                      rec::get_text(ctx.request, rec::request::bank_code),
                      rec::get_text(data.syctlf_record, rec::syctlf::default_bank_code));
    if (probe.start() && probe.current())
        return true;
    report_read_failure(ctx, data.apopen);
    return false;
}

} // namespace

bool open_data_files(RunContext& ctx) {
    DataFiles& data = ctx.data.emplace(host_field(ctx, hb::data_folder));
    bool sound = true;

    if (opened(ctx, data.syctlf, OpenMode::io)) {
        if (data.syctlf.read_relative(k_first_record, data.syctlf_record, files::Lock::none) ==
            files::status::not_found)
            sound = false;
    } else {
        sound = false;
    }
    sound = opened(ctx, data.coafil, OpenMode::input) && sound;
    sound = opened(ctx, data.apchkf, OpenMode::io) && sound;
    sound = opened(ctx, data.venact, OpenMode::io) && sound;
    data.venact_record.assign(data.venact_record.size(), ' ');
    sound = opened(ctx, data.vendor, OpenMode::input) && sound;
    if (opened(ctx, data.compfi, OpenMode::input)) {
        if (data.compfi.read_relative(k_first_record, data.compfi_record, files::Lock::none) ==
            files::status::not_found)
            sound = false;
        else
            put_title_community_name(
                ctx.frame, rec::get_text(data.compfi_record, rec::compfi::community_name));
    } else {
        sound = false;
    }
    sound = opened(ctx, data.gltrxs, OpenMode::input) && sound;
    if (opened(ctx, data.cshact, OpenMode::io))
        sound = read_bank_account(ctx) && sound;
    else
        sound = false;
    if (opened(ctx, data.apopen, OpenMode::io))
        sound = has_selected_voucher(ctx) && sound;
    else
        sound = false;
    data.cshkrn.open(OpenMode::input); // the MICR test tells a file that did not open
    return sound;
}

void close_data_files(RunContext& ctx) {
    if (ctx.data) {
        ctx.data->close_all();
        ctx.data.reset();
    }
    // The code is read from the record in memory, so the outcome must be in ctx.request before
    // this call: after a check run "9" deletes the work file and "7" keeps it for a reprint.
    const bool failed = rec::get_text(ctx.request, rec::request::status_code) == "9";
    switch (ctx.mode) {
    case RunMode::register_run:
    case RunMode::status_run:
        // In a status run this is the file the request names, whose path status_run has set.
        ctx.work_file.remove();
        break;
    case RunMode::check_run:
    case RunMode::reprint:
        if (failed)
            ctx.work_file.remove();
        else
            ctx.work_file.close();
        break;
    case RunMode::sample:
        ctx.work_file.close();
        break;
    }
    // With the path blank, the next request or a second call from end_check_program cannot touch
    // this request's file.
    ctx.work_file.set_path("");
}

} // namespace vuro::checks
