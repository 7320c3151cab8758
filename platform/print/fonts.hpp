// Fonts of the form file found through fontconfig.
#pragma once

#include <filesystem>
#include <string_view>

namespace vuro::print {

// The TrueType file that best matches a fontconfig pattern ("DejaVu Sans Mono:bold").
// Throws FormFileError when fontconfig finds none or only a font of another format.
std::filesystem::path find_font_file(std::string_view pattern);

} // namespace vuro::print
