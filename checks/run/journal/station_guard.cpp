/*
 * Takes the guard of one bank account as a lock in the data folder's lock file, named by the bank
 * code. try_take looks once, while take polls until station_wait has passed; both move the held
 * lock into the guard they return, or return nothing.
 */
#include "checks/run/journal/station_guard.hpp"

#include "checks/run/data/data_files.hpp"
#include "records/codec.hpp"

#include <cstdlib>
#include <string>
#include <thread>

namespace vuro::checks {

namespace {

constexpr std::string_view k_lock_file = "CHKRUN.LCK";
constexpr std::chrono::milliseconds k_default_wait{10'000};
constexpr std::chrono::milliseconds k_pause{20};

files::NamedLock guard_lock(std::string_view data_folder, std::string_view bank_code) {
    return files::NamedLock(std::string(data_folder_path(data_folder)) + std::string(k_lock_file),
                            bank_code);
}

} // namespace

// The variable is read at each call; when unset or not a number, the wait is ten seconds.
std::chrono::milliseconds station_wait() {
    const char* text = std::getenv("VURO_STATION_WAIT_MS");
    const std::optional<std::int64_t> value =
        text ? records::parse_digits(text) : std::optional<std::int64_t>{};
    return value ? std::chrono::milliseconds(*value) : k_default_wait;
}

std::optional<StationGuard> StationGuard::try_take(std::string_view data_folder,
                                                   std::string_view bank_code) {
    files::NamedLock lock = guard_lock(data_folder, bank_code);
    if (!lock.held())
        return std::nullopt;
    return StationGuard(std::move(lock));
}

std::optional<StationGuard> StationGuard::take(std::string_view data_folder,
                                               std::string_view bank_code) {
    files::NamedLock lock = guard_lock(data_folder, bank_code);
    // The steady clock keeps the wait unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + station_wait();
    while (!lock.held()) {
        // Checked only after the lock was found taken, so a wait of 0 still gets one try.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(k_pause);
        lock.try_again();
    }
    return StationGuard(std::move(lock));
}

} // namespace vuro::checks
