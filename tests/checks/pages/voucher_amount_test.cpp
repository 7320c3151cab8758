#include "checks/pages/voucher_amount.hpp"

#include "records/layouts/apopen.hpp"
#include "tests/checks/pages/fixtures.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

TEST(VoucherAmount, PaymentAmountWinsUnlessZero) {
    testing::Voucher v;
    v.voucher_cents = 50000;
    v.payment_cents = -20000;
    EXPECT_EQ(voucher_pay_amount(testing::apopen_record(v)), Money::from_cents(-20000));
    v.payment_cents = 0;
    std::string record = testing::apopen_record(v);
    EXPECT_EQ(voucher_pay_amount(record), Money::from_cents(50000));
    // A zero with a negative sign is zero.
    const auto& payment = records::apopen::payment_amount;
    record[payment.offset + payment.width - 1] = 0x0D;
    EXPECT_EQ(voucher_pay_amount(record), Money::from_cents(50000));
}

} // namespace
} // namespace vuro::checks
