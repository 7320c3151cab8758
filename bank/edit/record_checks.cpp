/*
 * Judges the account in the record area without changing it. Required entries come first and
 * answer `incomplete` with no message of their own; only a record that has them all goes on to the
 * ABA number and the last check number, where the first invalid one shows its message and answers
 * `refused`.
 */
#include "bank/edit/record_checks.hpp"

#include "bank/files/bank_accounts.hpp"
#include "bank/bank_messages.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace {

namespace ca = records::cshact;

bool is_missing(BankContext& ctx, std::string_view record) {
    const std::string_view name = records::trimmed(records::get_text(record, ca::bank_name));
    const std::string_view gl = records::get_text(record, ca::gl_account);
    // The first five characters are the main account, the next three the sub-account: "01000250"
    // gives "01000" and "250". The second part counts only when the host uses sub-accounts.
    const std::string_view main = gl.substr(0, 5);
    return !is_bank_code(records::get_text(record, ca::bank_code)) || name.empty() ||
           name == k_bank_name_placeholder || !records::is_digits(main) || main == "00000" ||
           (ctx.sub_accounts() && !records::is_digits(gl.substr(5, 3)));
}

RecordCheck refuse(BankContext& ctx, std::string_view message) {
    show_lines(ctx, message);
    return RecordCheck::refused;
}

} // namespace

bool is_valid_aba_number(std::string_view aba_number) {
    return records::is_digits(aba_number);
}

RecordCheck check_bank_record(BankContext& ctx) {
    const std::string_view record = ctx.cshact.record;
    if (is_missing(ctx, record))
        return RecordCheck::incomplete;
    const std::string_view aba = records::get_text(record, ca::aba_number);
    if (!records::is_blank(aba) && !is_valid_aba_number(aba))
        return refuse(ctx, "Error: Invalid Bank ABA # Entered!");
    if (!records::is_digits(records::get_text(record, ca::last_check_used)))
        return refuse(ctx, "Error: Invalid Last Check # Entered!");
    return RecordCheck::complete;
}

} // namespace vuro::bank
