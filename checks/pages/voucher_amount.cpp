/*
 * Decides what a check pays on a voucher: a payment amount other than zero wins, and the voucher
 * amount is read only when it is zero.
 */
#include "checks/pages/voucher_amount.hpp"

#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"

namespace vuro::checks {

std::optional<Money> decoded_pay_amount(std::string_view apopen) {
    namespace ap = records::apopen;
    const std::optional<std::int64_t> payment = records::get_packed(apopen, ap::payment_amount);
    // A payment amount that does not decode ends the search; the voucher amount is not used in its
    // place.
    if (!payment)
        return std::nullopt;
    if (*payment != 0)
        return Money::from_cents(*payment);
    const std::optional<std::int64_t> amount = records::get_packed(apopen, ap::voucher_amount);
    if (!amount)
        return std::nullopt;
    return Money::from_cents(*amount);
}

Money voucher_pay_amount(std::string_view apopen) {
    return decoded_pay_amount(apopen).value_or(Money());
}

} // namespace vuro::checks
