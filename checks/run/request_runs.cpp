#include "checks/run/request_runs.hpp"

#include "checks/run/check_batch.hpp"
#include "checks/run/data/check_register.hpp"
#include "checks/run/print_options.hpp"
#include "checks/run/print_steps.hpp"
#include "checks/run/printing/signature_fields.hpp"
#include "checks/run/printing/work_pages.hpp"
#include "checks/run/run_control.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <iostream>
#include <optional>

namespace vuro::checks {

namespace {

namespace rq = records::request;

void put(RunContext& ctx, const records::Field& field, std::string_view value) {
    records::put_text(ctx.request, field, value);
}

std::string_view field(const RunContext& ctx, const records::Field& f) {
    return records::get_text(ctx.request, f);
}

void take_check_date(RunContext& ctx) {
    // An unusable date ends the program here, before a check is formatted or a number voided.
    ctx.check_date = check_date_of(ctx.print_options);
    if (!is_usable_check_date(ctx.check_date))
        end_check_program(ctx);
}

// Why the request's range names no check to reprint or void, or nullopt when it names some:
// two six-digit numbers above "000000", the first below the last, which is the number after
// the range's last check. A run whose numbers went on past 999999 from 000001 ends below its
// first number, and is refused too.
std::optional<std::string_view> range_fault(const RunContext& ctx) {
    const std::string_view first = field(ctx, rq::first_check_number);
    const std::string_view last = field(ctx, rq::last_check_number);
    if (!records::is_digits(first) || !records::is_digits(last))
        return "a number is not six digits";
    if (first == "000000" || last == "000000")
        return "a number is 000000";
    if (first > last)
        return "its first number is above its last";
    if (first == last)
        return "it holds no check, as its last number is the one after its last check";
    return std::nullopt;
}

// Whether the request's range names checks; when not, standard error says why and what
// becomes of the request.
bool has_usable_range(const RunContext& ctx, std::string_view use, std::string_view outcome) {
    const std::optional<std::string_view> fault = range_fault(ctx);
    if (fault)
        std::cerr << "tavrel: the range \"" << field(ctx, rq::first_check_number) << "\" to \""
                  << field(ctx, rq::last_check_number) << "\" of the request on line "
                  << ctx.request_line << " cannot be " << use << ": " << *fault << "; " << outcome
                  << "\n";
    return !fault;
}

void take_range(RunContext& ctx) {
    // "000100" and "000105" stand for the checks 100 to 104, since the second number is the one
    // after the last check.
    ctx.run_first_check_number = field(ctx, rq::first_check_number);
    ctx.check_number = field(ctx, rq::last_check_number);
}

void void_request_range(RunContext& ctx) {
    DataFiles& data = *ctx.data;
    void_register_range(data.apchkf, data.apchkf_record, ctx.run_cash_account,
                        ctx.run_first_check_number, ctx.check_number, RangeAction::void_checks);
}

// Writes the outcome of a request whose run took check numbers; once it and the books are on
// the disk, the run's journal is deleted (else the next run settles the request from it).
void write_outcome(RunContext& ctx) {
    if (rewrite_request(ctx, "the next run writes it") &&
        (!ctx.journal.active() || ctx.data->sync_books()) && ctx.journal.clear())
        return;
    ctx.journal.drop();
}

// The old work file of a reprint with new numbers, when the request names one.
void delete_named_work_file(RunContext& ctx) {
    const std::string_view path = field(ctx, rq::work_file_path);
    // The path is text from the request file, so a file is deleted only when the path has the form
    // of a work file in this data folder.
    if (!is_work_file_path(path, host_field(ctx, frame::host_block::data_folder)))
        return;
    ctx.work_file.set_path(path);
    ctx.work_file.remove();
    ctx.work_file.set_path("");
}

void reprint_from_work_file(RunContext& ctx) {
    const std::string_view path = field(ctx, rq::work_file_path);
    if (records::is_blank(path))
        return;
    // A path that is not a work file path keeps this value and so ends in the failed branch below,
    // unless printing was abandoned.
    Reprint outcome = Reprint::not_opened;
    if (is_work_file_path(path, host_field(ctx, frame::host_block::data_folder))) {
        ctx.work_file.set_path(path);
        outcome = reprint_work_file(ctx);
        // The request's own work file stays for later reprints, whatever the outcome.
        ctx.work_file.set_path("");
    }
    if (outcome == Reprint::printed) {
        put(ctx, rq::status_word, "REPRINTED");
        put(ctx, rq::status_code, "7");
    } else if (!ctx.print_continue) {
        return; // the printer choice was abandoned: the request stays as it was
    } else {
        // An earlier word such as "PRINTED" is kept, and only the code changes to "9".
        if (records::is_blank(field(ctx, rq::status_word)))
            put(ctx, rq::status_word, "FAILED");
        put(ctx, rq::status_code, "9");
    }
    rewrite_request(ctx);
}

void reprint_with_new_numbers(RunContext& ctx) {
    // Voiding comes first because it needs the old range, which the new run replaces in the same
    // fields.
    void_request_range(ctx);
    delete_named_work_file(ctx);
    const JobStart started = run_checks(ctx, "REPRINTED");
    ctx.request = ctx.checks_printed ? printed_request(ctx, "REPRINTED") : failed_request(ctx);
    write_outcome(ctx);
    if (started != JobStart::ready)
        report_printer_failure(ctx, started);
}

} // namespace

bool rewrite_request(RunContext& ctx, std::string_view unwritten) {
    if (ctx.request_file->rewrite(ctx.request).successful())
        return true;
    std::cerr << "tavrel: the outcome of the request on line " << ctx.request_line
              << " could not be written; " << unwritten << "\n";
    return false;
}

std::string printed_request(const RunContext& ctx, std::string_view status_word) {
    std::string request = ctx.request;
    auto put = [&](const records::Field& f, std::string_view value) {
        records::put_text(request, f, value);
    };
    put(rq::work_file_path, ctx.work_file.path());
    put(rq::first_check_number, ctx.run_first_check_number);
    put(rq::last_check_number, ctx.check_number);
    put(rq::check_count, records::digits_text(ctx.run_check_count, 6));
    // 123456 cents give 1234 and 56, stored as "000001234.56", the form that is_request_record
    // accepts.
    const std::int64_t cents = ctx.run_check_total.cents();
    put(rq::check_total,
        records::digits_text(cents / 100, 9) + "." + records::digits_text(cents % 100, 2));
    put(rq::status_word, status_word);
    put(rq::status_code, "7");
    return request;
}

std::string failed_request(const RunContext& ctx) {
    // The changes go into a copy, because the journal asks for this record before the run while
    // ctx.request must stay as it is.
    std::string request = ctx.request;
    auto put = [&](const records::Field& f, std::string_view value) {
        records::put_text(request, f, value);
    };
    // delete_named_work_file may already have removed the old file, so its path must not remain in
    // the record.
    if (ctx.mode == RunMode::reprint)
        put(rq::work_file_path, "FAILED");
    put(rq::check_count, "000000");
    put(rq::check_total, "000000000.00");
    if (records::is_blank(records::get_text(request, rq::status_word)))
        put(rq::status_word, "FAILED");
    put(rq::status_code, "9");
    return request;
}

void check_run(RunContext& ctx) {
    prepare_print_options(ctx, signature_images_of(ctx.data->cshkrn_record));
    take_check_date(ctx);
    const JobStart started = run_checks(ctx, "PRINTED");
    ctx.request_printed = ctx.request_printed || ctx.checks_printed;
    ctx.request = ctx.checks_printed ? printed_request(ctx, "PRINTED") : failed_request(ctx);
    write_outcome(ctx);
    if (started != JobStart::ready)
        report_printer_failure(ctx, started);
}

void reprint_run(RunContext& ctx) {
    prepare_print_options(ctx, signature_images_of(ctx.data->cshkrn_record));
    ctx.form_id =
        frame::fixed_text(form_for_layout(ctx.choices.layout_code).form_id, ctx.form_id.size());
    take_check_date(ctx);
    if (!has_usable_range(ctx, "reprinted", "the run ends here and the request stays as it was"))
        end_check_program(ctx);
    take_range(ctx);
    switch (reprint_source_of(ctx.print_options)) {
    case '1':
        reprint_with_new_numbers(ctx);
        break;
    case '2':
        reprint_from_work_file(ctx);
        break;
    default:
        break;
    }
}

void status_run(RunContext& ctx) {
    ctx.check_date = check_date_of(ctx.print_options);
    if (!has_usable_range(ctx, "voided", "the request and its work file stay as they were"))
        return;
    // Its checks are void: their work file goes after the request.
    const std::string_view path = field(ctx, rq::work_file_path);
    if (is_work_file_path(path, host_field(ctx, frame::host_block::data_folder)))
        ctx.work_file.set_path(path);
    take_range(ctx);
    void_request_range(ctx);
    ctx.checks_formatted = true;
    put(ctx, rq::selected_flag, "X");
    rewrite_request(ctx);
}

} // namespace vuro::checks
