// The request file as the host writes it before it starts the check run: one request record
// a line (records/layouts/request.hpp), selected, with the result fields blank.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vuro::sample {

struct Request {
    std::string community_code; // "12"
    std::string bank_code;      // "01"
};

// Creates the request file `host_path` anew. Throws std::runtime_error when it cannot be
// written or a code does not fit its field.
void write_request_file(std::string_view host_path, std::span<const Request> requests);

} // namespace vuro::sample
