/*
 * Tells request files from other files, and looks for print outcomes in them. request_file_fault
 * reads the whole file and stops at the first line that is too long or holds a control byte.
 * Beyond that, one line that passes is_request_record is enough, so a misfit among good records is
 * no fault of the file. holds_printed_outcome reads the file on its own and answers true when in
 * doubt.
 */
#include "checks/run/request_check.hpp"

#include "platform/files/file.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vuro::checks {

namespace {

namespace rq = records::request;

constexpr std::array<std::string_view, 6> k_status_words = {
    "FILE ERR", "NO MICR", "PRINTED", "CANCELLED", "FAILED", "REPRINTED"};

bool blank_or(std::string_view text, bool (*form)(std::string_view)) {
    return records::is_blank(text) || form(text);
}

bool digits(std::string_view text) { return records::is_digits(text); }

// "000001234.50" fits. The length comes first because text[9] and substr(10) rely on it.
bool total(std::string_view text) {
    return text.size() == 12 && records::is_digits(text.substr(0, 9)) && text[9] == '.' &&
           records::is_digits(text.substr(10));
}

bool status_word(std::string_view text) {
    return std::ranges::find(k_status_words, records::trimmed(text)) != k_status_words.end();
}

bool status_code(std::string_view text) { return text == "7" || text == "9"; }

} // namespace

// The length is tested before a field is read, so callers pad a short line to full length first.
bool is_request_record(std::string_view record) {
    using records::get_text;
    return record.size() == rq::k_length &&
           digits(get_text(record, rq::bank_code)) &&
           blank_or(get_text(record, rq::first_check_number), digits) &&
           blank_or(get_text(record, rq::last_check_number), digits) &&
           blank_or(get_text(record, rq::check_count), digits) &&
           blank_or(get_text(record, rq::check_total), total) &&
           blank_or(get_text(record, rq::status_word), status_word) &&
           blank_or(get_text(record, rq::status_code), status_code);
}

std::optional<std::string> request_file_fault(std::string_view host_path) {
    std::ifstream in(files::os_path(host_path), std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t line_number = 0;
    bool any_request = false;
    bool any_fits = false;
    for (std::size_t start = 0; start < text.size();) {
        ++line_number;
        // A last line without a newline ends at the end of the text; start then passes the size
        // and the loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string where = "line " + std::to_string(line_number);
        if (line.size() > rq::k_length)
            return where + " is longer than " + std::to_string(rq::k_length) + " bytes";
        if (std::ranges::any_of(line, [](char c) {
                // Without the cast, bytes from 0x80 up would be negative where char is signed and
                // count as control bytes. A tab is refused.
                const auto byte = static_cast<unsigned char>(c);
                return byte < 0x20 || byte == 0x7F;
            }))
            return where + " holds a control byte";
        std::string record(line);
        record.resize(rq::k_length, ' ');
        if (records::is_blank(record))
            continue;
        any_request = true;
        any_fits = any_fits || is_request_record(record);
    }
    if (any_request && !any_fits)
        return "no line holds a request in the request record's form";
    return std::nullopt;
}

bool holds_printed_outcome(std::string_view host_path) {
    std::ifstream in(files::os_path(host_path), std::ios::binary);
    // A missing file holds no outcome; one that exists but does not open might, so it counts as
    // true.
    if (!in)
        return std::filesystem::exists(files::os_path(host_path));
    for (std::string line; std::getline(in, line);) {
        // A line stored without its trailing blanks is padded, so that the status code field lies
        // inside it.
        line.resize(rq::k_length, ' ');
        if (records::get_text(line, rq::status_code) == "7")
            return true;
    }
    // Reaching the end of the file does not set badbit; a read error does, and the unread rest
    // might hold an outcome.
    return in.bad();
}

} // namespace vuro::checks
