/*
 * Compares names by their capitals, byte by byte; the unsigned char cast keeps toupper defined for
 * bytes above 127.
 */
#include "installer/letter_case.hpp"

#include <cctype>

namespace vuro::installer {

std::string capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return capitals(a) == capitals(b);
}

} // namespace vuro::installer
