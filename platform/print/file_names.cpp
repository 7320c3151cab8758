/*
 * Tests a name for separators, "..", control bytes and 0x7F; bytes from 0x80 up, as in UTF-8 text,
 * pass.
 */
#include "platform/print/file_names.hpp"

#include <algorithm>

namespace vuro::print {

bool plain_file_name(std::string_view name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
}

} // namespace vuro::print
