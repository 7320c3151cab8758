/*
 * Builds the record that the MICR set-up starts from when the bank account has none on file.
 */
#include "bank/micr/micr_record.hpp"

#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank::micr {

std::string new_micr_record(std::string_view bank_record) {
    // Spaces make every field not set below count as blank, which is how MicrForm::start knows
    // that the first segment needs its default.
    std::string record(kr::k_length, ' ');
    records::put_text(record, kr::reserved_number, "00");
    records::put_text(record, kr::gl_account,
                      records::get_text(bank_record, records::cshact::gl_account));
    records::put_text(record, kr::bank_code,
                      records::get_text(bank_record, records::cshact::bank_code));
    return record;
}

} // namespace vuro::bank::micr
