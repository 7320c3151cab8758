#include "checks/pages/voucher_amount.hpp"

#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"

namespace vuro::checks {

Money voucher_pay_amount(std::string_view apopen) {
    namespace ap = records::apopen;
    std::int64_t payment = records::get_packed(apopen, ap::payment_amount).value_or(0);
    if (payment != 0)
        return Money::from_cents(payment);
    return Money::from_cents(records::get_packed(apopen, ap::voucher_amount).value_or(0));
}

} // namespace vuro::checks
