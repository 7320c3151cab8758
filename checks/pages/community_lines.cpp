/*
 * Builds the fixed-width community texts for stubs and faces out of the code, name and address
 * parts. The two community lines share the code-and-name join and the left shift, while the city
 * line squeezes its blanks instead.
 */
#include "checks/pages/community_lines.hpp"

#include "frame/fixed_text.hpp"
#include "frame/text_helpers.hpp"
#include "records/codec.hpp"

namespace vuro::checks {

namespace {

constexpr std::size_t k_city_line_width = 35;

// The line in `width` characters, moved left past its leading blanks.
std::string left_justified(std::string line, std::size_t width) {
    // Text beyond `width` is cut before the shift: "  OAK" in 6 characters becomes "  OAK " and
    // then "OAK   ".
    line.resize(width, ' ');
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return line;
    return line.substr(first) + std::string(first, ' ');
}

std::string code_and_name(std::string_view code, std::string_view name) {
    std::string line(code.substr(0, 3));
    line.resize(3, ' ');
    if (line[2] == ' ')
        line.resize(2);
    return line + '-' + std::string(name);
}

} // namespace

std::string stub_community_line(std::string_view community_code, std::string_view name,
                                bool code_flag) {
    return left_justified(code_flag ? code_and_name(community_code, name) : std::string(name), 30);
}

std::string face_community_line(std::string_view community_code, std::string_view name,
                                bool print_block, bool code_flag) {
    std::string line;
    if (print_block && code_flag)
        line = code_and_name(community_code, name);
    else if (print_block)
        line = name;
    else if (code_flag)
        line = community_code.substr(0, 3);
    // Shifting within 50 characters before cutting to 30 lets a name with leading blanks fill the
    // line from its later characters; the stub line cuts at 30 first. With both flags off the line
    // is blank.
    return left_justified(line, 50).substr(0, 30);
}

std::string city_line(std::string_view city, std::string_view state, std::string_view zip,
                      std::string_view zip_extension) {
    std::string line(city);
    line += "  ";
    line += state;
    line += ' ';
    line += zip;
    if (!records::is_blank(zip_extension) && zip_extension != "0000") {
        line += '-';
        line += zip_extension;
    }
    return frame::fixed_text(frame::squeeze_spaces(line, k_city_line_width), k_city_line_width);
}

} // namespace vuro::checks
