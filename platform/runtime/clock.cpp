/*
 * Gives date and time as cuts from one 14-digit text, which now() takes from the fixed moment or
 * builds from the local system time.
 */
#include "platform/runtime/clock.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace vuro::runtime {

Clock::Clock(std::string_view fixed) {
    // Only length and digits are tested, so a month of 99 passes.
    bool digits =
        fixed.size() == 14 && fixed.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits)
        throw std::invalid_argument("VURO_NOW must be 14 digits YYMMDDhhmmsscc");
    m_fixed = std::string(fixed);
}

Clock Clock::from_environment() {
    // An empty VURO_NOW counts as not set; other malformed text throws.
    if (const char* fixed = std::getenv("VURO_NOW"); fixed && *fixed)
        return Clock(fixed);
    return Clock();
}

std::string Clock::now() const {
    if (m_fixed)
        return *m_fixed;
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // 1234567 milliseconds leave 567 after the modulo, hence 56 hundredths.
    auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000 / 10;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d%02d", local.tm_year % 100,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(hundredths));
    return text;
}

std::string Clock::date() const {
    // "26031412300755" splits into date "260314" and time "12300755".
    return now().substr(0, 6);
}

std::string Clock::time_of_day() const {
    return now().substr(6, 8);
}

} // namespace vuro::runtime
