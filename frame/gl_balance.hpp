// The balance of a G/L account from the G/L totals GLTRXS.DAT, as both programs sum it: the
// signed amounts of every record whose key begins with the account, read without locks.
#pragma once

#include "platform/files/file.hpp"
#include "records/money.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace vuro::frame {

inline constexpr std::string_view k_damaged_ledger_message{
    "Please Export and Restore General Ledger file."};

struct GlBalance {
    records::Money total;
    // Records passed over: the first five characters not digits, or the amount not a signed
    // number. Each caller says so in its own way.
    std::size_t damaged_records = 0;
    // The START or READ NEXT status that ended the sum: "00" when a record of another
    // account ended it, else the failing status ("10", "23", or one for the caller's check).
    files::FileStatus end_status;
};

// `record` is the G/L record area; `gl_account` the 8-character account.
GlBalance sum_gl_balance(files::File& gltrxs, std::string& record, std::string_view gl_account);

} // namespace vuro::frame
