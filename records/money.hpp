// Amounts of money: exact cents in a signed 64-bit integer. Never built from a floating value.
#pragma once

#include <compare>
#include <cstdint>

namespace vuro::records {

class Money {
  public:
    constexpr Money() = default;
    static constexpr Money from_cents(std::int64_t cents) { return Money(cents); }

    constexpr std::int64_t cents() const { return m_cents; }
    constexpr bool is_zero() const { return m_cents == 0; }
    constexpr bool is_negative() const { return m_cents < 0; }
    constexpr Money magnitude() const { return Money(m_cents < 0 ? -m_cents : m_cents); }

    // The value as an item of `digits` digits (cents included) holds it: the high-order
    // digits are lost, the sign is kept.
    constexpr Money low_order_digits(unsigned digits) const {
        std::int64_t modulus = 1;
        for (unsigned i = 0; i < digits; ++i)
            modulus *= 10;
        return Money(m_cents % modulus);
    }

    constexpr Money operator+(Money other) const { return Money(m_cents + other.m_cents); }
    constexpr Money operator-(Money other) const { return Money(m_cents - other.m_cents); }
    constexpr auto operator<=>(const Money&) const = default;

  private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};

} // namespace vuro::records
