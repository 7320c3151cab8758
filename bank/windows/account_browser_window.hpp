// The G/L account chooser: the account browse control on panel OCXBW1 over the browse file,
// with the add-account window when the user asks to add an account.
#pragma once

#include "bank/bank_context.hpp"

#include <cstdint>

namespace vuro::bank {

enum class AccountChoice : std::uint8_t {
    none,        // cancelled, closed, or the chooser could not be shown
    chosen,      // the chart record area holds the chosen account as stored
    not_on_file, // the chosen account is no longer in the chart
};

// The chart is open I-O while the chooser runs (so that accounts can be added) and open for
// input afterwards when it was open before. A browse file that can be neither opened nor
// rebuilt, or is in use elsewhere, gives a message and no choice.
AccountChoice choose_gl_account(BankContext& ctx);

} // namespace vuro::bank
