// The amount a check pays on one voucher.
#pragma once

#include "records/money.hpp"

#include <string_view>

namespace vuro::checks {

using records::Money;

// The payment amount of an APOPEN record when it is not zero (whatever its sign), else the
// voucher amount; an amount field that does not hold packed digits counts as zero.
Money voucher_pay_amount(std::string_view apopen);

} // namespace vuro::checks
