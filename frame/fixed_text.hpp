// Fixed-width text items of the working data: space padded or cut, as a MOVE fills them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuro::frame {

inline std::string fixed_text(std::string_view value, std::size_t width) {
    std::string out(value.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Fills `item` with `value`, keeping the item's width.
inline void put_item(std::string& item, std::string_view value) {
    item = fixed_text(value, item.size());
}

} // namespace vuro::frame
