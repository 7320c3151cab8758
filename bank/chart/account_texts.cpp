/*
 * Searches a table's entries in order and takes the first match; a blank text matches none, so a
 * blank account type, for example, is stored as 'E'.
 */
#include "bank/chart/account_texts.hpp"

#include "records/codec.hpp"

namespace vuro::bank::chart {

char CodeTable::code_of(std::string_view text) const {
    const std::string_view shown = records::trimmed(text);
    for (const TextCode& entry : entries)
        if (entry.text == shown)
            return entry.code;
    return other_code;
}

std::string_view CodeTable::text_of(char code) const {
    for (const TextCode& entry : entries)
        if (entry.code == code)
            return entry.text;
    return other_text;
}

} // namespace vuro::bank::chart
