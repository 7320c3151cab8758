// How the stub lines reach the payee's vouchers: the check run's scan of the voucher file.
#pragma once

#include <optional>
#include <string_view>

namespace vuro::checks {

class VoucherCursor {
  public:
    virtual ~VoucherCursor() = default;

    // The selected voucher that the scan holds (an APOPEN record, not yet listed on a stub),
    // or nullopt once the scan has ended.
    virtual std::optional<std::string_view> current() const = 0;
    // Rewrites the current voucher as paid by that check.
    virtual void mark_paid(std::string_view check_number, std::string_view check_date) = 0;
    // Moves to the next selected voucher of the run's bank account, of any payee.
    virtual void read_next() = 0;
};

} // namespace vuro::checks
