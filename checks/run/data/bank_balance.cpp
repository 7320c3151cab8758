/*
 * Fits the ledger sum of sum_gl_balance to the check run: the damage message is shown once per
 * damaged record, after the summing has finished, and the total is cut to its ten low-order
 * digits.
 */
#include "checks/run/data/bank_balance.hpp"

#include "frame/fixed_text.hpp"
#include "frame/gl_balance.hpp"
#include "frame/messages.hpp"

namespace vuro::checks {

namespace {

constexpr unsigned k_balance_digits = 10;

} // namespace

Money compute_bank_balance(frame::Frame& frame, files::File& gltrxs, std::string& record,
                           std::string_view gl_account) {
    const frame::GlBalance balance = frame::sum_gl_balance(gltrxs, record, gl_account);
    for (std::size_t i = 0; i < balance.damaged_records; ++i) {
        frame::put_item(frame.message_text, frame::k_damaged_ledger_message);
        frame::show_message(frame);
    }
    return balance.total.low_order_digits(k_balance_digits);
}

} // namespace vuro::checks
