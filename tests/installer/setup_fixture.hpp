// The real setup binary started through a link in a temporary add-on folder, on a settings
// store and a font configuration of the test's own, with a script of user steps; what it showed
// comes back from the transcript.
#pragma once

#include "tests/support/font_setup.hpp"
#include "tests/support/test_support.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace vuro::installer::test_setup {

struct SetupRun {
    int status = -1;
    std::vector<nlohmann::json> lines; // the transcript

    // The first wait's control of that id.
    const nlohmann::json& control(const std::string& id, std::size_t wait = 0) const;
    std::vector<nlohmann::json> boxes() const;
};

class SetupFolder {
  public:
    SetupFolder();
    const std::filesystem::path& root() const { return m_temp.path(); }
    std::filesystem::path media() const { return root() / "media"; }
    std::filesystem::path install() const { return root() / "install"; }
    void set_install_path(const std::string& path);
    // Runs setup with the script on the back end (VURO_UI).
    SetupRun run(const std::string& script, const std::string& backend = "script") const;

  private:
    vuro::test::TempFolder m_temp;
    vuro::test::FontSetup m_fonts;
};

} // namespace vuro::installer::test_setup
