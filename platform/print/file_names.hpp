// The names under which the print library opens files of the installation folder.
#pragma once

#include <string_view>

namespace vuro::print {

// A plain file name: not empty, printable, without "\", "/", ":" and "..". Images and form
// files are only looked for under such names, so a name cannot lead out of their folder.
bool plain_file_name(std::string_view name);

} // namespace vuro::print
