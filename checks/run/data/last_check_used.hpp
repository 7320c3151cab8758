// The last check used of a bank account in CSHACT, stored under the account's lock.
#pragma once

#include "checks/run/data/data_files.hpp"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vuro::checks {

// Sets the last check used of the account `bank_code` to `number` under the account's lock,
// waiting a bounded time while another station holds it, unless `keeps` answers true for the
// number the account holds. False when it could not be stored (an account that is gone needs
// nothing).
bool store_last_check_used(DataFiles& data, std::string_view bank_code, std::string_view number,
                           const std::function<bool(std::string_view held)>& keeps);

// Sets the last check used of the account `bank_code` in `data` (CSHACT open for input and
// output) to `number`, waiting a bounded time while another station holds the account locked,
// when the account holds one of `only_from`; an account that holds another number is left as
// it is. False when it could not be stored (an account that is gone needs nothing).
bool set_last_check_used(DataFiles& data, std::string_view bank_code, std::string_view number,
                         std::span<const std::string> only_from);

} // namespace vuro::checks
