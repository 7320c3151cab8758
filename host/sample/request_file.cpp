/*
 * Writes one space-filled record per request to a line-sequential file, and turns each failed file
 * status into an exception.
 */
#include "host/sample/request_file.hpp"

#include "platform/files/file.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <stdexcept>

namespace vuro::sample {

namespace {

namespace rq = records::request;

// The width is checked here so that an overlong code is reported by field name.
void put(std::string& record, const records::Field& field, std::string_view value) {
    if (value.size() > field.width)
        throw std::runtime_error("\"" + std::string(value) + "\" does not fit " +
                                 std::string(field.name));
    records::put_text(record, field, value);
}

} // namespace

// Codes are checked only as their record is built, after the file has been created, so a bad code
// can leave a file behind.
void write_request_file(std::string_view host_path, std::span<const Request> requests) {
    files::File file(std::string(host_path), files::FileSpec::line_sequential(rq::k_length));
    if (!file.open(files::OpenMode::output).successful())
        throw std::runtime_error("cannot create the request file " + std::string(host_path));
    for (const Request& request : requests) {
        // Fields not set below stay blank.
        std::string record(rq::k_length, ' ');
        put(record, rq::community_code, request.community_code);
        put(record, rq::selected_flag, "Y");
        put(record, rq::bank_code, request.bank_code);
        if (!file.write(record).successful())
            throw std::runtime_error("cannot write the request file " + std::string(host_path));
    }
    // Closed explicitly so that a failure at this point is reported too.
    if (!file.close().successful())
        throw std::runtime_error("cannot close the request file " + std::string(host_path));
}

} // namespace vuro::sample
