/*
 * Asks fontconfig for the font nearest to a pattern and returns its file if the extension is that
 * of TrueType.
 */
#include "platform/print/fonts.hpp"

#include "platform/print/form_file.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace vuro::print {

std::filesystem::path find_font_file(std::string_view pattern_text) {
    const std::string text(pattern_text);
    // A configuration loaded for this call alone; the smart pointers also release the fontconfig
    // objects when an exception leaves the function.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 &FcConfigDestroy);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())), &FcPatternDestroy);
    if (!config || !pattern)
        throw FormFileError("font \"" + text + "\": fontconfig failed");
    // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw FormFileError("font \"" + text + "\": no font found");
    // The string belongs to the matched pattern, so it is copied into the path while that pattern
    // still exists.
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (path.extension() != ".ttf" && path.extension() != ".TTF")
        throw FormFileError("font \"" + text + "\": " + path.string() + " is no TrueType file");
    return path;
}

} // namespace vuro::print
