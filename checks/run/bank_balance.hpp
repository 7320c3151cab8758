// The balance of a bank account from the G/L totals GLTRXS.DAT: the sum of the amounts of
// every record whose key begins with the account's G/L account.
#pragma once

#include "checks/pages/money.hpp"
#include "frame/frame.hpp"
#include "platform/files/file.hpp"

#include <string>
#include <string_view>

namespace vuro::checks {

// Each damaged record met on the way (the first five characters not digits, or the amount
// not a signed number) shows "Please Export and Restore General Ledger file." and is passed
// over. `record` is the G/L record area.
Money compute_bank_balance(frame::Frame& frame, files::File& gltrxs, std::string& record,
                           std::string_view gl_account);

} // namespace vuro::checks
