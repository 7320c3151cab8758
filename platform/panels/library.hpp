// The panel library, called with a function code and one parameter block (blocks.hpp), as
// the programs call it. It serves so far: open a panel file, activate the file just opened,
// and end. Panel files are looked up in the search folders (the installation folder) and
// then in the working folder; letter case of the name does not matter.
#pragma once

#include "platform/panels/blocks.hpp"
#include "platform/panels/panel_file.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::panels {

class Library {
  public:
    // `search_folders` are host paths ("\VURO2000\"), searched in order before the working
    // folder.
    explicit Library(std::vector<std::string> search_folders = {});

    void set_search_folders(std::vector<std::string> search_folders);

    // Performs the function on the block and returns its result, which is also the block's
    // status word where the block has one.
    std::int32_t call(FunctionCode code, std::span<char> block);

    // The active panel file, if any.
    const PanelFile* active() const;

  private:
    std::int32_t open_panel_file(std::span<char> block);
    std::int32_t activate_panel_file();
    // The operating-system path of the panel file of that name, if one exists.
    std::optional<std::filesystem::path> find(std::string_view name) const;

    std::vector<std::string> m_search_folders;
    std::vector<PanelFile> m_open_files;
    std::optional<std::size_t> m_just_opened; // index into m_open_files; empty after a failed open
    std::optional<std::size_t> m_active;
};

} // namespace vuro::panels
