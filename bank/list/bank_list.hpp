// The rows of the bank list: code, name, G/L account and balance of each code "01" to "99",
// read without locks.
#pragma once

#include "bank/bank_context.hpp"
#include "records/money.hpp"

#include <cstddef>
#include <string>

namespace vuro::bank {

// The balance as the row shows it: eleven digits of cents, the sign carried by the last one;
// a balance that does not fit shows eleven asterisks.
std::string balance_text(records::Money balance);

// Loads rows 1-99 of bank_list. Damaged G/L records met on the way are passed over, and
// "Please Export and Restore General Ledger file." is shown once.
void load_bank_list(BankContext& ctx);

// Loads row `row` (1-99) and returns the number of damaged G/L records its balance passed.
std::size_t load_bank_list_row(BankContext& ctx, std::size_t row);

} // namespace vuro::bank
