// A fontconfig of the test's own: XDG_DATA_HOME and FONTCONFIG_FILE point into a temporary
// folder, so fonts installed by a test are found there and nothing outside it changes. The
// system's configuration is read after it (windows need its fonts and names); caches are
// written into the test's folder, the first one listed.
#pragma once

#include "tests/support/test_support.hpp"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vuro::test {

inline const std::filesystem::path k_free_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontSetup {
  public:
    explicit FontSetup(const std::filesystem::path& root)
        : m_data(root / "data"), m_config(root / "fonts.conf") {
        write_file(m_config,
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                   "<fontconfig>\n"
                   "  <cachedir>" +
                       (root / "cache").string() +
                       "</cachedir>\n"
                       "  <dir>" +
                       (m_data / "fonts").string() +
                       "</dir>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "</fontconfig>\n");
        save("XDG_DATA_HOME", m_saved_data);
        save("FONTCONFIG_FILE", m_saved_config);
        ::setenv("XDG_DATA_HOME", m_data.c_str(), 1);
        ::setenv("FONTCONFIG_FILE", m_config.c_str(), 1);
    }
    ~FontSetup() {
        restore("XDG_DATA_HOME", m_saved_data);
        restore("FONTCONFIG_FILE", m_saved_config);
    }
    FontSetup(const FontSetup&) = delete;
    FontSetup& operator=(const FontSetup&) = delete;

    std::filesystem::path font_folder() const { return m_data / "fonts"; }
    const std::filesystem::path& config() const { return m_config; }

  private:
    static void save(const char* name, std::optional<std::string>& into) {
        if (const char* value = std::getenv(name))
            into = value;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

    std::filesystem::path m_data;
    std::filesystem::path m_config;
    std::optional<std::string> m_saved_data;
    std::optional<std::string> m_saved_config;
};

} // namespace vuro::test
