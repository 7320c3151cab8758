// The amount a check pays on one voucher.
#pragma once

#include "records/money.hpp"

#include <optional>
#include <string_view>

namespace vuro::checks {

using records::Money;

// The payment amount of an APOPEN record when it is not zero (whatever its sign), else the
// voucher amount; nullopt when the amount that decides does not hold packed digits.
std::optional<Money> decoded_pay_amount(std::string_view apopen);

// As decoded_pay_amount, an amount that does not decode counting as zero.
Money voucher_pay_amount(std::string_view apopen);

} // namespace vuro::checks
