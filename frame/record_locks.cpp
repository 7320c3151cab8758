#include "frame/record_locks.hpp"

#include <thread>

namespace vuro::frame {

void pause_for_lock() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace vuro::frame
