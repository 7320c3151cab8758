// The checks a bank account must pass before it is saved.
#pragma once

#include "bank/bank_context.hpp"

#include <string_view>

namespace vuro::bank {

inline constexpr std::string_view k_bank_name_placeholder{"Enter Your Bank Name"};

enum class RecordCheck : char {
    complete = 'Y',
    incomplete = 'N', // a required entry is missing; the caller says so
    refused = 'K',    // a number is invalid; its message has been shown
};

// True when the nine characters are all digits. A blank ABA number is not checked.
bool is_valid_aba_number(std::string_view aba_number);

// The outcome of the check with the window field (its number) that holds the refused entry.
struct RecordCheckResult {
    RecordCheck result = RecordCheck::complete;
    int field = 0;
};

// Checks the account in the record area: bank code "01"-"99", a bank name (the placeholder
// of a first account counts as none), a G/L main account above "00000", a three-digit
// sub-account when the host uses sub-accounts; then the ABA number ("Error: Invalid Bank ABA
// # Entered!"), the last check number, six digits ("Error: Invalid Last Check # Entered!"),
// and a G/L account other than the prepaid-assessments account.
RecordCheckResult check_bank_record(BankContext& ctx);

} // namespace vuro::bank
