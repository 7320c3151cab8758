// One bank account of a community to one check run at a time: a run holds the account's
// guard from before it reads the last check used until its request's outcome is final, so
// that no other run takes the same check numbers. The guard is a lock of its own beside the
// data files ("CHKRUN.LCK" in the data folder), not a record lock: the bank set-up program
// can save the account meanwhile. A run that dies lets it go.
#pragma once

#include "platform/files/named_lock.hpp"

#include <chrono>
#include <optional>
#include <string_view>

namespace vuro::checks {

class StationGuard {
  public:
    // Takes the guard of the bank account in the data folder, trying once.
    static std::optional<StationGuard> try_take(std::string_view data_folder,
                                                std::string_view bank_code);
    // As try_take, waiting while another run holds it, at most station_wait().
    static std::optional<StationGuard> take(std::string_view data_folder,
                                            std::string_view bank_code);

  private:
    explicit StationGuard(files::NamedLock lock) : m_lock(std::move(lock)) {}
    files::NamedLock m_lock;
};

// How long a run waits for a bank account that another run holds: 10 s, or the
// milliseconds that VURO_STATION_WAIT_MS gives.
std::chrono::milliseconds station_wait();

} // namespace vuro::checks
