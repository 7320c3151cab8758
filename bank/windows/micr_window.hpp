// The MICR and signature window MCRSGN over the edit copy of a bank account's MICR record,
// with the signature file chooser OCXFILE behind its two image buttons.
#pragma once

#include "bank/bank_context.hpp"

namespace vuro::bank {

// The MICR set-up of the bank account in the record area: its record read, edited in the
// window and stored after OK.
void edit_micr_record(BankContext& ctx);

} // namespace vuro::bank
