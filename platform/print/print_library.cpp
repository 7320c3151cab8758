#include "platform/print/print_library.hpp"

#include "platform/files/file.hpp"
#include "platform/print/call_log.hpp"
#include "platform/print/job_output.hpp"
#include "platform/print/print_job.hpp"
#include "records/codec.hpp"

#include <algorithm>
#include <iostream>

namespace vuro::print {

namespace {

// A view of the caller's memory, not a copy: what is read through it changes as soon as the block
// is written, so it must not be kept after the call.
std::string_view view(std::span<const char> block) {
    return {block.data(), block.size()};
}

// Text without its trailing spaces and binary zeros.
std::string_view trimmed(std::string_view text) {
    // The explicit length 2 keeps the zero in the set; without it the literal would end at the
    // zero and only spaces would be trimmed. "AB \0\0" becomes "AB", while blanks in front of or
    // between other characters stay.
    const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view text_of(std::span<const char> block, const Field& field) {
    return trimmed(records::get_text(view(block), field));
}

// Writes the status word when the block is long enough to hold it; returns the status.
CallStatus report(std::span<char> block, const Field& status_word, CallStatus status) {
    // Handlers also report bad_block through here, before they know that the status word fits, so
    // a block that is too short for it is left untouched and the caller has only the returned
    // status.
    if (block.size() >= status_word.end())
        put_word(block, status_word, static_cast<std::int16_t>(status));
    return status;
}

std::string joined(std::string folder, std::string_view name) {
    // Either slash counts as a separator, so "DIR" and "DIR\" both give "DIR\NAME". An empty
    // folder adds none, as a leading slash would turn the name into a path from the root.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + std::string(name);
}

bool page_list_matches(std::string_view block) {
    using namespace page_block;
    // The first five lengths must equal the ones this code is built for; the two array lengths
    // need only equal each other. Nothing here checks the size of the block, so print_page
    // compares it with k_head_length first.
    return records::get_binary(block, list_length) == k_list_length &&
           records::get_binary(block, numeric_length) == k_numeric_length &&
           records::get_binary(block, text_length) == k_text_length &&
           records::get_binary(block, numeric_2_length) == k_numeric_2_length &&
           records::get_binary(block, text_2_length) == k_text_2_length &&
           records::get_binary(block, array_length) == records::get_binary(block, array_2_length);
}

// The part of a field block's value area from the image name on.
records::Bytes field_value(std::span<char> block) {
    // The stated length counts from value_head, while the bytes handed out begin later, at value.
    // If the head were at 10, the value at 14 and the length 20, the area would end at 30 and the
    // result would be bytes 14 to 29.
    const std::size_t area_end = field_block::value_head.offset +
                                 records::get_binary(view(block), field_block::value_length);
    // The length is the caller's word, so the real size of the block limits it.
    const std::size_t end = std::min(area_end, block.size());
    const std::size_t start = field_block::value.offset;
    // An area that ends before the value gives an empty span; the plain subtraction would wrap
    // round to a huge size. field_call has already made sure that start lies within the block.
    return block.subspan(start, end > start ? end - start : 0);
}

} // namespace

PrintLibrary::PrintLibrary(PrintOptions options) : m_options(std::move(options)) {}

// Defined here because the header only declares PrintJob, and unique_ptr needs the complete type
// to delete it.
PrintLibrary::~PrintLibrary() = default;

int PrintLibrary::call(std::uint16_t function_code, std::span<char> block) {
    std::string before;
    // Copied before dispatch, since handlers write results into the same block and the log is to
    // hold what the caller passed. Without a log the copy is saved.
    if (!m_options.call_log.empty())
        before.assign(block.begin(), block.end());
    CallStatus status;
    // Catches what the handlers do not turn into a status themselves, such as an exception other
    // than FormFileError in start_job. In that case the status is only returned, not written into
    // the block.
    try {
        status = dispatch(function_code, block);
    } catch (const std::exception& e) {
        std::cerr << "print: call " << function_code << " failed: " << e.what() << '\n';
        status = CallStatus::output_failed;
    }
    const int result = static_cast<int>(status);
    if (!m_options.call_log.empty())
        log(function_code, result, std::move(before));
    return result;
}

void PrintLibrary::log(std::uint16_t code, int result, std::string block_before) {
    // A log that cannot be written must not change the result of the call, so the exception ends
    // here.
    try {
        append_call(m_options.call_log, {code, result, std::move(block_before)});
    } catch (const std::exception& e) {
        // The message appears once per library object; later calls still try to append.
        if (!m_log_failed)
            std::cerr << "print: the call log is not written: " << e.what() << '\n';
        m_log_failed = true;
    }
}

CallStatus PrintLibrary::dispatch(std::uint16_t code, std::span<char> block) {
    // The cast accepts any 16-bit value. The switch has no default, so a code without a case falls
    // through to unknown_function at the end.
    switch (static_cast<FunctionCode>(code)) {
    case FunctionCode::start_job:
        return start_job(block);
    case FunctionCode::choose_printer:
        return choose_printer(block);
    case FunctionCode::print_page:
        return print_page(block);
    case FunctionCode::end_job:
        return end_job();
    case FunctionCode::job_part:
        return job_part(block);
    case FunctionCode::load_form:
        return load_form(block);
    case FunctionCode::read_field:
    case FunctionCode::read_field_position:
    case FunctionCode::write_field:
        return field_call(static_cast<FunctionCode>(code), block);
    case FunctionCode::release_form:
        return release_form(block);
    case FunctionCode::restore_forms:
        // This call has no status word to fill, so the status is returned without report().
        if (!m_job)
            return CallStatus::no_job;
        m_job->restore_forms();
        return CallStatus::ok;
    case FunctionCode::begin_form_setup:
    case FunctionCode::end_form_setup:
        // Field changes take effect at once; these only mark the set-up.
        return m_job ? CallStatus::ok : CallStatus::no_job;
    }
    return CallStatus::unknown_function;
}

CallStatus PrintLibrary::start_job(std::span<char> block) {
    const Field& status = job_block::status;
    if (block.size() < job_block::k_length)
        return report(block, status, CallStatus::bad_block);
    // Replacing an open job would lose its pages that are not yet written, so the caller has to
    // end it first.
    if (m_job)
        return report(block, status, CallStatus::job_open);
    const std::string_view name = text_of(block, job_block::form_file_name);
    // joined() puts the name behind the folder unchanged, so it has to pass as a plain file name
    // before a path is built from it.
    if (!files::plain_file_name(name))
        return report(block, status, CallStatus::no_form_file);
    const std::filesystem::path path = files::os_path(joined(m_options.install_folder, name));
    std::error_code error;
    // With the error_code argument a failed look-up gives false instead of throwing, so an
    // unreadable path is reported in the same way as a missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        std::cerr << "print: the form file " << path.string() << " is missing\n";
        return report(block, status, CallStatus::no_form_file);
    }
    try {
        // m_job is assigned only after the file is read and the job is built; if either throws,
        // there is still no job and start_job can be called again.
        m_job = std::make_unique<PrintJob>(read_form_file(path),
                                           joined(m_options.install_folder, "MSIGNED\\"));
    } catch (const FormFileError& e) {
        std::cerr << "print: " << e.what() << '\n';
        return report(block, status, CallStatus::bad_form_file);
    }
    return report(block, status, CallStatus::ok);
}

CallStatus PrintLibrary::choose_printer(std::span<char> block) {
    const Field& status = printer_block::status;
    if (block.size() < printer_block::k_length)
        return report(block, status, CallStatus::bad_block);
    if (!m_job)
        return report(block, status, CallStatus::no_job);
    // The choice is parsed here, not when the options are set, so a wrong text shows up at this
    // call. From here on each failure also drops the job, and the program has to begin again with
    // start_job.
    const std::optional<PrinterChoice> choice = parse_printer_choice(m_options.printer);
    if (!choice) {
        std::cerr << "print: the printer choice \"" << m_options.printer
                  << "\" names no printer (pdf, pdf:FOLDER, cups:QUEUE, abandon, fail)\n";
        m_job.reset();
        return report(block, status, CallStatus::printer_failed);
    }
    // These two kinds never reach the job: both end it, and they differ only in the status.
    if (choice->kind == PrinterKind::abandon || choice->kind == PrinterKind::fail) {
        m_job.reset();
        return report(block, status,
                      choice->kind == PrinterKind::abandon ? CallStatus::abandoned
                                                           : CallStatus::printer_failed);
    }
    // "pdf:OUT" gives OUT inside the working folder, but an absolute target replaces the working
    // folder altogether, as path's "/" operator does. For cups the target is a queue, not a
    // folder, so its PDF goes to PRINTS.
    const std::filesystem::path folder = choice->kind == PrinterKind::pdf && !choice->target.empty()
                                             ? m_options.working_folder / choice->target
                                             : m_options.working_folder / "PRINTS";
    try {
        m_job->choose_printer(
            *choice, folder,
            static_cast<Mils>(records::get_binary(view(block), printer_block::vertical_offset)),
            std::string(text_of(block, printer_block::job_text)));
    } catch (const OutputError& e) {
        std::cerr << "print: " << e.what() << '\n';
        // Without this, the job would stay open after the failure and the next start_job would
        // answer job_open.
        m_job.reset();
        return report(block, status, CallStatus::printer_failed);
    }
    return report(block, status, CallStatus::ok);
}

CallStatus PrintLibrary::print_page(std::span<char> block) {
    const Field& status = page_block::status;
    // The order matters: page_list_matches reads the head, so its length is tested first.
    if (block.size() < page_block::k_head_length || !page_list_matches(view(block)))
        return report(block, status, CallStatus::page_bad_block);
    // The full length depends on counts in the head, hence a second length check once the shape is
    // known.
    const page_block::Shape shape = page_block::shape_of(view(block));
    if (block.size() < shape.length())
        return report(block, status, CallStatus::page_bad_block);
    if (!m_job || !m_job->printer_chosen())
        return report(block, status, CallStatus::no_job);
    // The page is drawn before report() runs, so the image is read from the block while its status
    // word still has the caller's content.
    return report(block, status,
                  m_job->print_page(text_of(block, page_block::form_id), shape,
                                    records::get_text(view(block), shape.image())));
}

CallStatus PrintLibrary::end_job() {
    if (!m_job)
        return CallStatus::no_job;
    // Moving the job out empties m_job at once. However this call ends, by an exception too, the
    // job is over and a new one can start.
    std::unique_ptr<PrintJob> job = std::move(m_job);
    // A job without a printer is dropped here, and the answer is the same as for no job at all.
    if (!job->printer_chosen())
        return CallStatus::no_job;
    try {
        const std::filesystem::path file = job->finish();
        // An empty path means that no last file was written, so there is nothing to list or to
        // hand to a queue.
        if (file.empty())
            return CallStatus::ok;
        // Listed before the hand-over: if that throws, the call returns output_failed but the PDF
        // is still among the outputs.
        m_outputs.push_back(file);
        if (const std::optional<std::string> queue = job->queue())
            hand_to_queue(*queue, file);
    } catch (const OutputError& e) {
        std::cerr << "print: " << e.what() << '\n';
        return CallStatus::output_failed;
    }
    return CallStatus::ok;
}

CallStatus PrintLibrary::job_part(std::span<char> block) {
    const Field& status = part_block::status;
    if (block.size() < part_block::k_length)
        return report(block, status, CallStatus::bad_block);
    if (!m_job || !m_job->printer_chosen())
        return report(block, status, CallStatus::no_job);
    const char action = block[part_block::action.offset];
    try {
        if (action == part_block::k_reserve) {
            const PartName part = m_job->reserve_part();
            const std::string path = part.path.string();
            if (path.size() > part_block::path.width)
                throw OutputError("the path of " + path + " is too long for the part block");
            records::put_text(block, part_block::path, path);
            records::put_text(block, part_block::identifier, part.identifier);
        } else if (action == part_block::k_save) {
            const std::string_view path = text_of(block, part_block::path);
            if (path.empty())
                return report(block, status, CallStatus::bad_block);
            m_job->save_part(
                {std::filesystem::path(path), std::string(text_of(block, part_block::identifier))});
            m_outputs.emplace_back(path);
        } else if (action == part_block::k_drop) {
            m_job->drop_part();
        } else {
            return report(block, status, CallStatus::bad_block);
        }
    } catch (const NameTaken&) {
        return report(block, status, CallStatus::name_taken);
    } catch (const OutputError& e) {
        std::cerr << "print: " << e.what() << '\n';
        return report(block, status, CallStatus::output_failed);
    }
    return report(block, status, CallStatus::ok);
}

CallStatus PrintLibrary::load_form(std::span<char> block) {
    const Field& status = form_block::status;
    if (block.size() < form_block::k_length)
        return report(block, status, CallStatus::bad_block);
    if (!m_job)
        return report(block, status, CallStatus::no_job);
    return report(block, status, m_job->load_form(text_of(block, form_block::form_id)));
}

CallStatus PrintLibrary::field_call(FunctionCode code, std::span<char> block) {
    using namespace field_block;
    // A position read uses nothing from the value on, so its block may end where value_head
    // begins. The other two calls use field_value(), which needs a block that reaches value.
    const std::size_t needed =
        code == FunctionCode::read_field_position ? value_head.offset : value.offset;
    if (block.size() < needed)
        return report(block, status, CallStatus::bad_block);
    if (!m_job)
        return report(block, status, CallStatus::no_job);
    const int field_number = static_cast<int>(records::get_binary(view(block), number));
    // The whole field is built from the block: place, size and file name together. A caller that
    // wants to change one of them sends the others along with the values it has read.
    if (code == FunctionCode::write_field) {
        ImageField changed{field_number,
                           {get_word(view(block), x), get_word(view(block), y)},
                           get_word(view(block), width),
                           get_word(view(block), height),
                           std::string(trimmed(view(field_value(block))))};
        return report(block, status, m_job->set_field(changed));
    }
    const ImageField* field = m_job->field(field_number);
    if (!field)
        return report(block, status, CallStatus::no_field);
    // The block holds these as 16-bit words, hence the casts.
    put_word(block, x, static_cast<std::int16_t>(field->at.x));
    put_word(block, y, static_cast<std::int16_t>(field->at.y));
    put_word(block, width, static_cast<std::int16_t>(field->width));
    put_word(block, height, static_cast<std::int16_t>(field->height));
    // Left out for read_field_position, whose block may be too short for the name.
    if (code == FunctionCode::read_field) {
        records::put_binary(block, kind, k_image_kind);
        records::Bytes name = field_value(block);
        // The span already starts at the value, so the field for put_text has offset 0 and takes
        // all the room there is as its width.
        records::put_text(name, {"", 0, name.size()}, field->file);
    }
    return report(block, status, CallStatus::ok);
}

CallStatus PrintLibrary::release_form(std::span<char> block) {
    if (!m_job)
        return CallStatus::no_job;
    // A block too short for a form id passes an empty id instead of being refused. The release
    // item has no status word, so the result is only returned.
    m_job->release_form(block.size() >= release_item::form_id.end()
                            ? text_of(block, release_item::form_id)
                            : std::string_view{});
    return CallStatus::ok;
}

} // namespace vuro::print
