/*
 * Reshapes text into fixed-width results for printing, padding with blanks or cutting as needed.
 */
#include "frame/text_helpers.hpp"

#include "frame/fixed_text.hpp"

#include <algorithm>

namespace vuro::frame {

std::string convert_date_ymd_to_mdy(std::string_view date_ymd) {
    std::string ymd = fixed_text(date_ymd, 6);
    // "240315" becomes "0315" followed by "24".
    return ymd.substr(2, 4) + ymd.substr(0, 2);
}

std::string drop_leading_zeros(std::string_view number) {
    std::string out = fixed_text(number, 6);
    if (out.find_first_not_of("0123456789") != std::string::npos)
        return out;
    // With all zeros the search finds nothing and returns npos, which the minimum turns into 6.
    std::size_t zeros = std::min(out.find_first_not_of('0'), out.size());
    return out.substr(zeros) + std::string(zeros, ' ');
}

std::string move_name_30(std::string_view name) {
    // The inner call cuts at 30, so positions 31 to 80 are blank even for a longer name.
    return fixed_text(fixed_text(name, 30), 80);
}

std::string squeeze_spaces(std::string_view input, std::size_t length) {
    std::string out;
    bool previous_blank = false;
    for (std::size_t i = 0; i < std::min(length, k_squeeze_width); ++i) {
        char c = i < input.size() ? input[i] : ' ';
        if (c != ' ') {
            out += c;
            // An empty result means the blank is a leading one, which is dropped.
            previous_blank = false;
        } else if (!out.empty() && !previous_blank) {
            out += ' ';
            previous_blank = true;
        }
    }
    return fixed_text(out, k_squeeze_width);
}

} // namespace vuro::frame
