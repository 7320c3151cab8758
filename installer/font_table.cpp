/*
 * Looks up and recognises font files by name alone, in any letter case, by capitalising the name
 * first; entries of k_known_fonts therefore match only when written in capitals.
 */
#include "installer/font_table.hpp"

#include "records/letter_case.hpp"

#include <algorithm>
#include <string>

namespace vuro::installer {

std::optional<KnownFont> known_font(std::string_view file_name) {
    std::string name = records::capitals(file_name);
    for (const KnownFont& font : k_known_fonts)
        if (font.file == name)
            return font;
    return std::nullopt;
}

// Tests just the ending, so fonts outside the table pass too.
bool looks_like_font(std::string_view file_name) {
    std::string name = records::capitals(file_name);
    constexpr std::string_view endings[] = {".TTF", ".OTF", ".TTC", ".FON", ".PFB"};
    return std::any_of(std::begin(endings), std::end(endings),
                       [&](std::string_view ending) { return name.ends_with(ending); });
}

} // namespace vuro::installer
