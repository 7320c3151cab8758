/*
 * Pins which of a voucher's two amounts is paid. A payment amount other than zero, even a negative
 * one, replaces the voucher amount. When the field that decides does not decode,
 * decoded_pay_amount gives no value.
 */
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
    // The last byte of a packed decimal holds the last digit and the sign, so 0x0D is digit 0 with
    // a minus.
    record[payment.offset + payment.width - 1] = 0x0D;
    EXPECT_EQ(voucher_pay_amount(record), Money::from_cents(50000));
}

TEST(VoucherAmount, AnAmountThatDecidesAndDoesNotDecodeGivesNone) {
    namespace ap = records::apopen;
    testing::Voucher v;
    v.voucher_cents = 50000;
    v.payment_cents = 0;
    const std::string sound = testing::apopen_record(v);
    // Each call starts from a fresh copy of the good record, so exactly one field is spoiled.
    auto blanked = [&](const records::Field& f) {
        std::string record = sound;
        record.replace(f.offset, f.width, f.width, ' ');
        return record;
    };
    EXPECT_EQ(decoded_pay_amount(blanked(ap::voucher_amount)), std::nullopt);
    // An unreadable payment amount is not taken for zero, so the 500.00 of the voucher amount is
    // not paid in its place.
    EXPECT_EQ(decoded_pay_amount(blanked(ap::payment_amount)), std::nullopt);
    v.payment_cents = 700;
    std::string paid = testing::apopen_record(v);
    paid.replace(ap::voucher_amount.offset, ap::voucher_amount.width, ap::voucher_amount.width,
                 ' ');
    EXPECT_EQ(decoded_pay_amount(paid), Money::from_cents(700)); // the voucher amount is not used
}

} // namespace
} // namespace vuro::checks
