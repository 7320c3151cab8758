// File operations repeated while another station holds the record locked ("9D").
#pragma once

#include "platform/files/status.hpp"

#include <chrono>

namespace vuro::frame {

// How long a save waits for another station's lock before it reports the record in use.
inline constexpr std::chrono::milliseconds k_lock_wait_limit{3000};

// The moment between two tries on a locked record.
void pause_for_lock();

// Repeats the operation while it reports "9D". Another station's lock lasts as long as that
// station's user keeps the record; the run waits without a message, a moment between tries.
template <class Operation> files::FileStatus retry_while_locked(Operation&& operation) {
    for (;;) {
        const files::FileStatus result = operation();
        if (result != files::status::record_locked)
            return result;
        pause_for_lock();
    }
}

// Repeats the operation while it reports `held`, for at most `limit`: then the last `held` is
// the answer.
template <class Operation>
files::FileStatus retry_while_held_for(files::FileStatus held, std::chrono::milliseconds limit,
                                       Operation&& operation) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const files::FileStatus result = operation();
        if (result != held || std::chrono::steady_clock::now() >= deadline)
            return result;
        pause_for_lock();
    }
}

// As retry_while_locked, for at most `limit`: then the last "9D" is the answer.
template <class Operation>
files::FileStatus retry_while_locked_for(std::chrono::milliseconds limit, Operation&& operation) {
    return retry_while_held_for(files::status::record_locked, limit, operation);
}

} // namespace vuro::frame
