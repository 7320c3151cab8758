// The user's fonts as Linux desktops find them: the user's font folder, which fontconfig scans,
// and fontconfig's cache of one folder. Each call loads fontconfig's configuration afresh
// (FONTCONFIG_FILE names another one), so a font installed a moment ago is seen.
#pragma once

#include <filesystem>

namespace vuro::fonts {

// $XDG_DATA_HOME/fonts, else ~/.local/share/fonts.
std::filesystem::path user_font_folder();

// Rebuilds fontconfig's cache of the folder, as "fc-cache --force FOLDER" does. Throws
// std::runtime_error when the configuration cannot be loaded or the folder not be scanned.
void rebuild_cache(const std::filesystem::path& folder);

// True when fontconfig reads the file as a font.
bool is_font(const std::filesystem::path& file);

// True when the folder is one of fontconfig's font folders or lies below one.
bool is_font_folder(const std::filesystem::path& folder);

} // namespace vuro::fonts
