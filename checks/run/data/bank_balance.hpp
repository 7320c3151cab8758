// The balance of a request's bank account, as the check run keeps it: ten digits.
#pragma once

#include "frame/frame.hpp"
#include "platform/files/file.hpp"
#include "records/money.hpp"

#include <string>
#include <string_view>

namespace vuro::checks {

using records::Money;

// Each damaged G/L record passed over shows "Please Export and Restore General Ledger file.".
// `record` is the G/L record area.
Money compute_bank_balance(frame::Frame& frame, files::File& gltrxs, std::string& record,
                           std::string_view gl_account);

} // namespace vuro::checks
