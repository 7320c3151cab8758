/*
 * Decides from the bytes alone, with no lock and no change to the file, whether a host file can be
 * taken as a request file and whether it already records a printed check. Both functions bring
 * lines to the fixed record length before they look at fields.
 */
#include "checks/run/data/request_check.hpp"

#include "checks/run/data/data_files.hpp"
#include "frame/program_start.hpp"
#include "platform/files/file.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vuro::checks {

namespace {

namespace rq = records::request;

// A line that names a community, and a bank of two digits or a community whose data folder is
// there, as a request that the host writes does; a text that is no request file does neither.
bool holds_a_request(std::string_view record) {
    const std::string_view code = records::get_text(record, rq::community_code);
    if (records::is_blank(code))
        return false;
    // Digits in the bank code are enough, even when the community's folder is not there.
    if (records::is_digits(records::get_text(record, rq::bank_code)))
        return true;
    if (!frame::is_valid_community_code(code))
        return false;
    const std::string folder(data_folder_path(frame::data_folder_for(code)));
    std::error_code error;
    // A bare backslash names no community's folder, and a lookup that fails counts as no folder
    // instead of throwing.
    return folder != "\\" && std::filesystem::is_directory(files::os_path(folder), error);
}

} // namespace

std::optional<std::string> request_file_fault(std::string_view host_path) {
    std::ifstream in(files::os_path(host_path), std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t line_number = 0;
    bool any_line = false;
    bool any_request = false;
    for (std::size_t start = 0; start < text.size();) {
        ++line_number;
        // A last line without a line feed ends at the text's size: in "AB\nC" the second line runs
        // from 3 to 4, and start becomes 5, which ends the loop.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // The carriage return goes first, so it counts neither towards the length nor as a control
        // byte.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string where = "line " + std::to_string(line_number);
        if (line.size() > rq::k_length)
            return where + " is longer than " + std::to_string(rq::k_length) + " bytes";
        if (std::ranges::any_of(line, [](char c) {
                // As a signed char, a byte from 0x80 up would be negative and pass for a control
                // byte.
                const auto byte = static_cast<unsigned char>(c);
                return byte < 0x20 || byte == 0x7F;
            }))
            return where + " holds a control byte";
        std::string record(line);
        record.resize(rq::k_length, ' ');
        if (records::is_blank(record))
            continue;
        any_line = true;
        any_request = any_request || holds_a_request(record);
    }
    if (any_line && !any_request)
        return "no line names a community whose data folder is here, or a bank";
    return std::nullopt;
}

bool holds_printed_outcome(std::string_view host_path) {
    std::ifstream in(files::os_path(host_path), std::ios::binary);
    // A file that is there but does not open counts as holding an outcome; a missing one does not.
    if (!in)
        return std::filesystem::exists(files::os_path(host_path));
    for (std::string line; std::getline(in, line);) {
        line.resize(rq::k_length, ' ');
        if (records::get_text(line, rq::status_code) == "7")
            return true;
    }
    // The loop ends at the end of the file or on a read error, and only the error sets bad.
    return in.bad();
}

} // namespace vuro::checks
