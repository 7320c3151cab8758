// Records for the MICR tests: a bank account and a record with one field changed.
#pragma once

#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"

#include <string>
#include <string_view>

namespace vuro::bank::micr::testing {

// Bank account 03 on G/L 10100000.
inline std::string bank_record() {
    std::string record(records::cshact::k_length, ' ');
    records::put_text(record, records::cshact::gl_account, "10100000");
    records::put_text(record, records::cshact::bank_code, "03");
    records::put_text(record, records::cshact::bank_name, "First Community Bank");
    return record;
}

inline std::string with(std::string record, const records::Field& field, std::string_view text) {
    records::put_text(record, field, text);
    return record;
}

} // namespace vuro::bank::micr::testing
