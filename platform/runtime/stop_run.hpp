// The end of a run from anywhere inside it (the original's STOP RUN): thrown, and caught once
// in main, which returns the exit status. Open files close as the stack unwinds.
#pragma once

#include <cstdint>
#include <exception>

namespace vuro::runtime {

class StopRun : public std::exception {
  public:
    explicit StopRun(std::int32_t return_code) : m_return_code(return_code) {}
    std::int32_t return_code() const { return m_return_code; }
    const char* what() const noexcept override { return "end of run"; }

  private:
    std::int32_t m_return_code;
};

[[noreturn]] inline void stop_run(std::int32_t return_code) {
    throw StopRun(return_code);
}

// The process exit status for a return code. A status holds 8 bits: a code outside 0..255
// gives 255, so that no failure code can wrap round to 0 (success).
constexpr int exit_status(std::int32_t return_code) {
    return return_code >= 0 && return_code <= 255 ? return_code : 255;
}

} // namespace vuro::runtime
