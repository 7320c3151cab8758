/*
 * Locates the user's font folder and puts questions about files and folders to fontconfig. The
 * cache rebuild and the folder test each hold a configuration of their own for the length of the
 * call; the file test passes none. No state is kept between calls, so their order is free.
 */
#include "platform/fonts/fonts.hpp"

#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace vuro::fonts {

namespace {

// Owns one loaded configuration. Copying is deleted because two owners would destroy the same
// pointer.
class Config {
  public:
    Config() : m_config(FcInitLoadConfig()) {
        if (!m_config)
            throw std::runtime_error("fontconfig's configuration cannot be loaded");
    }
    ~Config() { FcConfigDestroy(m_config); }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    FcConfig* get() const { return m_config; }

  private:
    FcConfig* m_config;
};

const FcChar8* text(const std::filesystem::path& path) {
    return reinterpret_cast<const FcChar8*>(path.c_str());
}

// Resolves links in the part of the path that exists, so that two spellings of one folder can
// compare equal.
std::filesystem::path comparable(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(path, ignored).lexically_normal();
}

} // namespace

std::filesystem::path user_font_folder() {
    // A relative or empty XDG_DATA_HOME is passed over.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "fonts";
    const char* home = std::getenv("HOME");
    std::filesystem::path folder = home && *home ? home : "";
    // With HOME unset or empty, the password database supplies the home directory.
    if (folder.empty())
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
            folder = user->pw_dir;
    return folder / ".local" / "share" / "fonts";
}

void rebuild_cache(const std::filesystem::path& folder) {
    Config config;
    // Forced, the read scans the folder and writes its cache anew.
    FcCache* cache = FcDirCacheRead(text(folder), FcTrue, config.get());
    if (!cache)
        throw std::runtime_error(folder.string() + ": fontconfig cannot scan the folder");
    FcDirCacheUnload(cache);
}

bool is_font(const std::filesystem::path& file) {
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(text(file), 0, nullptr, &count);
    if (!pattern)
        return false;
    FcPatternDestroy(pattern);
    return true;
}

bool is_font_folder(const std::filesystem::path& folder) {
    Config config;
    std::filesystem::path wanted = comparable(folder);
    FcStrList* folders = FcConfigGetFontDirs(config.get());
    bool found = false;
    while (const FcChar8* each = FcStrListNext(folders)) {
        std::filesystem::path font_folder = comparable(reinterpret_cast<const char*>(each));
        // Compares whole path components: /usr/share/fonts holds /usr/share/fonts/truetype, as the
        // mismatch comes after its last component, but not /usr/share/fonts2.
        auto [end, ignored] =
            std::mismatch(font_folder.begin(), font_folder.end(), wanted.begin(), wanted.end());
        if (end == font_folder.end()) {
            found = true;
            break;
        }
    }
    FcStrListDone(folders);
    return found;
}

} // namespace vuro::fonts
