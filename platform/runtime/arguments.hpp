// The command-line arguments, read in order into fixed-length items.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vuro::runtime {

class Arguments {
  public:
    Arguments() = default;
    // argv[0] is the program; the arguments follow it.
    Arguments(int argc, const char* const* argv);
    explicit Arguments(std::vector<std::string> values) : m_values(std::move(values)) {}

    // The next argument padded with spaces or cut to `width`; all spaces when none is left.
    std::string next(std::size_t width);

  private:
    std::vector<std::string> m_values;
    std::size_t m_next = 0;
};

} // namespace vuro::runtime
