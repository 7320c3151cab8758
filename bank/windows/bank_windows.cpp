#include "bank/windows/bank_account_window.hpp"
#include "bank/windows/bank_list_window.hpp"

namespace vuro::bank {

// Until the panel library serves the load of a panel, no panel is available: neither window
// opens.
ListOutcome run_bank_list_window(BankContext&) { return {}; }

void run_bank_account_window(BankContext&) {}

} // namespace vuro::bank
