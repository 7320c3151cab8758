/*
 * Hands out the arguments one by one: next() advances m_next until none is left, then keeps
 * returning blanks.
 */
#include "platform/runtime/arguments.hpp"

namespace vuro::runtime {

Arguments::Arguments(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        m_values.emplace_back(argv[i]);
}

std::string Arguments::next(std::size_t width) {
    std::string value = m_next < m_values.size() ? m_values[m_next++] : std::string();
    value.resize(width, ' ');
    return value;
}

} // namespace vuro::runtime
