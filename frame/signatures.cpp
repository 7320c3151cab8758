#include "frame/signatures.hpp"

#include "frame/paths.hpp"
#include "platform/files/file.hpp"
#include "records/codec.hpp"

#include <vector>

namespace vuro::frame {

std::optional<std::string> signature_file_path(const Frame& frame, std::string_view image_name) {
    std::string_view name = records::trimmed(image_name.substr(0, k_signature_image_name_width));
    return join_path(frame.install_folder, {k_signature_folder, name}, k_signature_file_name_width);
}

runtime::FileDetails check_signature_file(Frame& frame, std::string_view image_name) {
    std::optional<std::string> path = signature_file_path(frame, image_name);
    runtime::FileCheck check =
        path ? runtime::check_file_exist(*path) : runtime::FileCheck{runtime::k_file_not_found, {}};
    frame.return_code = check.result;
    return check.details;
}

bool read_signature_account_list(Frame& frame) {
    std::optional<std::string> path = join_path(
        frame.install_folder, {k_signature_folder, k_signature_list}, k_signature_list_name_width);
    if (!path)
        return false;
    files::File list(*path, files::FileSpec::line_sequential(k_signature_list_record_length));
    if (list.open(files::OpenMode::input) != files::status::ok)
        return false;
    std::vector<char> record(k_signature_list_record_length, ' ');
    files::FileStatus status = list.read_next(record);
    list.close();
    // An empty list fails on the status, since its first read meets the end of the file. A blank
    // first line reads successfully, so it needs the second test.
    return status == files::status::ok && !records::is_blank({record.data(), record.size()});
}

} // namespace vuro::frame
