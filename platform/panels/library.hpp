// The panel library, called with a function code and one parameter block (blocks.hpp), as
// the programs call it, on the window toolkit of the run.
//
// Panel files are looked up in the search folders (the first is the installation folder) and
// then in the working folder; letter case of the name does not matter. A panel is loaded by
// name from the open panel files, the most recently opened first (code 0); its controls are
// made then and shown when its window opens (code 33), so that the data areas (13, 42, 43),
// image fields (7) and embedded controls (80) can be set in between. Open windows form a
// stack: code 12 closes the most recently opened one; code 4 converses with the window its
// block names, and only that window takes input.
#pragma once

#include "platform/panels/blocks.hpp"
#include "platform/panels/panel_file.hpp"
#include "platform/ui/toolkit.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::panels {

class EmbeddedControl;

class Library {
  public:
    // Without windows (the none back end), errors to standard error.
    explicit Library(std::vector<std::string> search_folders = {});
    // `search_folders` are host paths ("\VURO2000\"), searched in order before the working
    // folder. Panels that cannot be loaded or shown are reported in one line to `errors`.
    Library(std::shared_ptr<ui::Toolkit> toolkit, std::ostream& errors,
            std::vector<std::string> search_folders = {});
    Library(Library&&) noexcept;
    Library& operator=(Library&&) noexcept;
    ~Library();

    void set_search_folders(std::vector<std::string> search_folders);

    // Performs the function on the block and returns its result, which is also the block's
    // status word where the block has one. Codes it does not serve answer "unknown function".
    std::int32_t call(FunctionCode code, std::span<char> block);

    // The active panel file, if any.
    const PanelFile* active() const;

    // One loaded panel: what the calls between its load and its window's open set.
    struct Loaded;
    struct OpenWindow;

  private:
    std::int32_t open_panel_file(std::span<char> block);
    std::int32_t activate_panel_file();
    std::int32_t load_panel(std::span<char> block);
    std::int32_t panel_info(std::span<char> block);
    std::int32_t open_window(std::span<char> block);
    std::int32_t close_window();
    std::int32_t converse(std::span<char> block);
    std::int32_t set_area(FunctionCode code, std::span<char> block);
    std::int32_t field(FunctionCode code, std::span<char> block);
    std::int32_t activex(FunctionCode code, std::span<char> block);
    void end();

    // The operating-system path of the panel file of that name, if one exists.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // The panel of that name in the open files, the most recently opened first.
    const Panel* find_panel(std::string_view name, int* id) const;
    Loaded* loaded(std::string_view name);
    OpenWindow* window_of(std::string_view name);
    OpenWindow* window_of(const Loaded& panel); // null while its window is not open
    // Shows the data and state areas, and the panel's images, in its open window.
    void show(OpenWindow& window, std::span<const char> data, std::span<const char> states);
    void show_image(OpenWindow& window, const PanelControl& control);
    // The installation folder: the first search folder.
    std::string install_folder() const;

    std::shared_ptr<ui::Toolkit> m_toolkit;
    std::ostream* m_errors;
    std::vector<std::string> m_search_folders;
    std::vector<PanelFile> m_open_files;      // in the order they were first opened
    std::vector<std::size_t> m_open_order;    // indexes into m_open_files, most recent last
    std::optional<std::size_t> m_just_opened; // empty after a failed open
    std::optional<std::size_t> m_active;
    std::vector<std::unique_ptr<Loaded>> m_loaded;      // most recently loaded last
    std::vector<std::unique_ptr<OpenWindow>> m_windows; // most recently opened last
};

} // namespace vuro::panels
