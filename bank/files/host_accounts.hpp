// HDXACT.DAT, the host's account file: record 1 names the operating cash account, the
// prepaid-assessments account and the default bank account's code. Read at start; at the end
// of a run the operating cash account follows the default bank account's G/L account.
#pragma once

#include "bank/bank_context.hpp"

#include <string>
#include <string_view>

namespace vuro::bank {

// The default bank code of a record 1: +1041 when it is two digits other than "00", else "0"
// and the digit at +1040.
std::string default_bank_code_of(std::string_view host_record);

// At start, with a missing file allowed: reads record 1 without lock into the record area
// and sets default_bank_code. A missing file or record gives the prepaid account "00000".
void read_host_account_record(BankContext& ctx);

// True (after "Cannot use prepaid account #") when the main part of `gl_account` is the
// prepaid-assessments account; "00000" or a non-number on either side refuses nothing.
bool check_prepaid_account(BankContext& ctx, std::string_view gl_account);

// At the end of a run: HDXACT's +0..+4 and +650..+652 take the default bank account's G/L
// account when they differ. Nothing else of the record changes; nothing is written when the
// default bank is an empty slot or in a run without the right to change.
void sync_operating_cash_account(BankContext& ctx);

} // namespace vuro::bank
