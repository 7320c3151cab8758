// The system date and the time of day as the host programs read them. VURO_NOW, a fixed
// "YYMMDDhhmmsscc", stands in for the clock in tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuro::runtime {

class Clock {
  public:
    Clock() = default; // the system clock
    // A fixed moment "YYMMDDhhmmsscc"; throws std::invalid_argument unless 14 digits.
    explicit Clock(std::string_view fixed);
    // A fixed clock when VURO_NOW is set, else the system clock.
    static Clock from_environment();

    std::string date() const;        // YYMMDD
    std::string time_of_day() const; // hhmmsscc (hundredths of a second)

  private:
    std::string now() const; // YYMMDDhhmmsscc
    std::optional<std::string> m_fixed;
};

} // namespace vuro::runtime
