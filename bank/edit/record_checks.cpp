/*
 * Judges the account in the record area before a save and answers with an outcome and the window
 * field to go back to. Required entries are looked at first, and a missing one ends the check as
 * incomplete with no message; wrong numbers come after that and are refused. The first failure
 * ends the check, so one call reports one field at most.
 */
#include "bank/edit/record_checks.hpp"

#include "bank/bank_messages.hpp"
#include "bank/files/bank_accounts.hpp"
#include "bank/files/host_accounts.hpp"
#include "bank/windows/bank_panel_data.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace {

namespace ca = records::cshact;
namespace bp = bank_panel;

// The window field of the first required entry that is missing, 0 when none is.
int missing_entry(BankContext& ctx, std::string_view record) {
    const std::string_view name = records::trimmed(records::get_text(record, ca::bank_name));
    const std::string_view gl = records::get_text(record, ca::gl_account);
    // The first five characters are the main account and the next three the sub-account:
    // "01000250" gives "01000" and "250".
    const std::string_view main = gl.substr(0, 5);
    if (!is_bank_code(records::get_text(record, ca::bank_code)))
        return bp::k_bank_code_field;
    if (name.empty() || name == k_bank_name_placeholder)
        return bp::k_bank_name_field;
    if (!records::is_digits(main) || main == "00000")
        return bp::k_gl_account_field;
    if (ctx.sub_accounts() && !records::is_digits(gl.substr(5, 3)))
        return bp::k_sub_account_field;
    return 0;
}

RecordCheckResult refuse(BankContext& ctx, std::string_view message, int field) {
    show_lines(ctx, message);
    return {RecordCheck::refused, field};
}

} // namespace

bool is_valid_aba_number(std::string_view aba_number) {
    return records::is_digits(aba_number);
}

RecordCheckResult check_bank_record(BankContext& ctx) {
    const std::string_view record = ctx.cshact.record;
    if (const int missing = missing_entry(ctx, record))
        return {RecordCheck::incomplete, missing};
    const std::string_view aba = records::get_text(record, ca::aba_number);
    // A blank ABA number passes as not entered; the last check number below has no such exception,
    // so spaces there are refused.
    if (!records::is_blank(aba) && !is_valid_aba_number(aba))
        return refuse(ctx, "Error: Invalid Bank ABA # Entered!", bp::k_aba_number_field);
    if (!records::is_digits(records::get_text(record, ca::last_check_used)))
        return refuse(ctx, "Error: Invalid Last Check # Entered!", bp::k_last_check_field);
    if (check_prepaid_account(ctx, records::get_text(record, ca::gl_account)))
        return {RecordCheck::refused, bp::k_gl_account_field};
    return {};
}

} // namespace vuro::bank
