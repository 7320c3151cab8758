/*
 * Drives the print library through parameter blocks that live as long as the session. open_job and
 * the part calls read the library's answer from the status word of the block they passed, while
 * print_page goes by the result of the call. Pages go out through one block per check form, and
 * the part calls turn the pages printed since the last part into a file, by reserving a name and
 * then saving or dropping them. Each library call passes through call, which leaves its result in
 * the caller's return code.
 */
#include "checks/run/printing/print_session.hpp"

#include "checks/pages/forms.hpp"
#include "records/codec.hpp"

#include <algorithm>

namespace vuro::checks {

namespace {

constexpr std::string_view k_form_file = "PRINT.PAN";
// "A/P Checks": the program title's first twelve characters name the job.
constexpr std::string_view k_job_text = "A/P Checks";
constexpr std::int16_t k_check_form_offset = 325;

std::string_view view(const std::vector<char>& block) {
    return {block.data(), block.size()};
}

} // namespace

PrintSession::PrintSession(print::PrintLibrary& library, std::int32_t& return_code)
    : m_library(library), m_return_code(return_code), m_job_block(print::job_block::k_length),
      m_printer_block(print::printer_block::k_length), m_part_block(print::part_block::k_length) {
    m_empty_block.fill(' ');
    // Each form gets a block shaped by its own page length and field words. The entry keeps only a
    // view of the form id, so the text behind check_forms() must outlive the session.
    for (const FormSpec& form : check_forms())
        m_page_blocks.push_back(
            {form.form_id,
             print::page_block::make({form.page_length, form.field_words}, form.form_id)});
}

std::int32_t PrintSession::call(print::FunctionCode code, std::span<char> block) {
    m_return_code = m_library.call(code, block);
    return m_return_code;
}

JobStart PrintSession::open_job(int page_adjustment, const std::function<void()>& after_start) {
    namespace jb = print::job_block;
    namespace pb = print::printer_block;
    std::ranges::fill(m_job_block, '\0');
    records::put_text(m_job_block, jb::option, "n");
    records::put_text(m_job_block, jb::form_file_name, k_form_file);
    call(print::FunctionCode::start_job, m_job_block);
    // The block's status word decides here, not the call's return value. A failed start leaves
    // before the forms are set up or a printer is asked for.
    if (const std::int16_t started = print::get_word(view(m_job_block), jb::status); started != 0) {
        m_failed_status = started;
        return JobStart::start_failed;
    }
    after_start();
    reset_page_blocks();

    std::ranges::fill(m_printer_block, '\0');
    records::put_text(m_printer_block, pb::job_text, k_job_text);
    print::put_word(m_printer_block, pb::vertical_offset,
                    static_cast<std::int16_t>(k_check_form_offset + page_adjustment));
    records::put_text(m_printer_block, pb::option, "p");
    records::put_text(m_printer_block, pb::option_2, "n");
    records::put_text(m_printer_block, pb::dialog, "y");
    call(print::FunctionCode::choose_printer, m_printer_block);
    const std::int16_t chosen = print::get_word(view(m_printer_block), pb::status);
    // An abandoned choice stores no status, so failed_status() has a meaning only after
    // start_failed or printer_failed.
    if (chosen == static_cast<std::int16_t>(print::CallStatus::abandoned))
        return JobStart::abandoned;
    if (chosen != 0) {
        m_failed_status = chosen;
        return JobStart::printer_failed;
    }
    m_job_open = true;
    return JobStart::ready;
}

std::int32_t PrintSession::call_with_empty_block(print::FunctionCode code) {
    return call(code, m_empty_block);
}

void PrintSession::end_job() {
    call_with_empty_block(print::FunctionCode::end_job);
    m_job_open = false;
}

std::int16_t PrintSession::call_part(char action, const PartName& part) {
    // Zeroing removes the previous part's path and identifier, which would otherwise go along with
    // an action that names no part. The library's answer stays in this block after the call, where
    // reserve_part reads it.
    std::ranges::fill(m_part_block, '\0');
    m_part_block[print::part_block::action.offset] = action;
    if (!part.path.empty())
        records::put_text(m_part_block, print::part_block::path, part.path);
    if (!part.identifier.empty())
        records::put_text(m_part_block, print::part_block::identifier, part.identifier);
    call(print::FunctionCode::job_part, m_part_block);
    return print::get_word(view(m_part_block), print::part_block::status);
}

void PrintSession::drop_part() {
    call_part(print::part_block::k_drop);
}

std::optional<PartName> PrintSession::reserve_part() {
    if (call_part(print::part_block::k_reserve) != 0)
        return std::nullopt;
    const auto text = [&](const records::Field& field) {
        std::string value(records::get_text(view(m_part_block), field));
        // Strips trailing spaces and zero bytes; the length 2 is given because the literal would
        // otherwise end at its zero byte. "AB" with padding gives 1 + 1 = 2 and keeps two
        // characters. For padding alone the search gives npos, and npos + 1 wraps to 0, so
        // everything is erased.
        value.erase(value.find_last_not_of(std::string_view(" \0", 2)) + 1);
        return value;
    };
    return PartName{text(print::part_block::path), text(print::part_block::identifier)};
}

PartSave PrintSession::save_part(const PartName& part) {
    const std::int16_t saved = call_part(print::part_block::k_save, part);
    if (saved == static_cast<std::int16_t>(print::CallStatus::name_taken))
        return PartSave::name_taken;
    return saved == 0 ? PartSave::saved : PartSave::failed;
}

bool PrintSession::print_page(std::string_view form_id, std::string_view image) {
    const auto found = std::ranges::find_if(
        m_page_blocks, [&](const FormBlock& f) { return records::trimmed(form_id) == f.form_id; });
    if (found == m_page_blocks.end())
        return false;
    std::vector<char>& block = found->block;
    const print::page_block::Shape shape = print::page_block::shape_of(view(block));
    records::put_text(block, shape.image(), image.substr(0, shape.image_length));
    // The library may use the option character of the printer block while it prints; the
    // run's choice stays as it was.
    const char option = m_printer_block[print::printer_block::option.offset];
    // Read before the call, this is what an earlier page of the same form left behind. The block
    // is kept between pages, so a form with either status is skipped until its block is reset.
    const std::int16_t page_status = print::get_word(view(block), print::page_block::status);
    bool printed = false;
    if (page_status != static_cast<std::int16_t>(print::CallStatus::page_no_form) &&
        page_status != static_cast<std::int16_t>(print::CallStatus::page_bad_block)) {
        records::put_text(block, print::page_block::form_id, form_id);
        printed = call(print::FunctionCode::print_page, block) == 0;
    }
    m_printer_block[print::printer_block::option.offset] = option;
    // Done even when the call was skipped, so that no page's text stays in the block.
    const records::Bytes image_area = records::slice(block, shape.image());
    std::ranges::fill(image_area, ' ');
    return printed;
}

void PrintSession::reset_page_blocks() {
    for (FormBlock& form : m_page_blocks)
        print::page_block::reset(form.block, form.form_id);
}

} // namespace vuro::checks
