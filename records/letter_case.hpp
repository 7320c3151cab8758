// Letter case of the host's ASCII names: file names, words of a title, fixed texts.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace vuro::records {

inline char capital(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

inline std::string capitals(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), capital);
    return out;
}

inline bool same_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return capital(x) == capital(y); });
}

} // namespace vuro::records
