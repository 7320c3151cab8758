/*
 * Carries out the function codes a program calls with a block of bytes, and keeps what has to last
 * between the calls. A panel file is opened, a panel is copied out of it by load_panel, and
 * open_window builds a window from that copy, which the converse code then works with. Windows
 * point to their loaded panels, so a panel must outlive its window. The data, colours and states
 * set by a program go to the panel loaded last and are kept there, even before its window opens.
 * Names are compared without regard to case, and where several match, the latest wins.
 */
#include "platform/panels/library.hpp"

#include "platform/files/file.hpp"
#include "platform/panels/library_state.hpp"
#include "platform/panels/panel_window.hpp"
#include "platform/ui/none/toolkit.hpp"
#include "platform/ui/text.hpp"
#include "records/codec.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <strings.h>
#include <system_error>

namespace vuro::panels {

namespace {

// The sizes are compared first because a view need not end in NUL; strncasecmp then stays within
// both. "MAIN" equals "Main" but not "MAIN1".
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The cut at the first NUL comes before the trimming, so blanks in front of the NUL go too and
// whatever follows it is ignored.
std::string_view trimmed_name(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return records::trimmed(text);
}

// The least a block must hold before its fixed fields are touched. For converse that is the header
// alone, since the parts behind it are measured there. The set codes take raw content of any
// length, even none, hence 0.
std::size_t block_length(FunctionCode code) {
    switch (code) {
    case FunctionCode::open_panel_file:
        return file_block::k_length;
    case FunctionCode::load_panel:
    case FunctionCode::panel_info:
    case FunctionCode::open_window:
        return window_block::k_length;
    case FunctionCode::converse:
        return converse_block::k_length;
    case FunctionCode::set_field:
    case FunctionCode::get_field:
        return field_block::k_length;
    case FunctionCode::activex_set:
    case FunctionCode::activex_get:
        return activex_block::k_length;
    case FunctionCode::prepare_converse:
    case FunctionCode::close_window:
    case FunctionCode::end:
    case FunctionCode::activate_panel_file:
        return null_block::k_length;
    case FunctionCode::set_data:
    case FunctionCode::set_colours:
    case FunctionCode::set_states:
        return 0;
    }
    return 0;
}

} // namespace

Library::Library(std::vector<std::string> search_folders)
    : Library(ui::make_none_toolkit(std::cerr), std::cerr, std::move(search_folders)) {}

// The stream is kept as a pointer, so it must outlive the library.
Library::Library(std::shared_ptr<ui::Toolkit> toolkit, std::ostream& errors,
                 std::vector<std::string> search_folders)
    : m_toolkit(std::move(toolkit)), m_errors(&errors),
      m_search_folders(std::move(search_folders)) {}

// The moves and the destructor are defined here because destroying the owned panels and windows
// needs their complete types, which library_state.hpp brings in.
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;
Library::~Library() = default;

void Library::set_search_folders(std::vector<std::string> search_folders) {
    m_search_folders = std::move(search_folders);
}

// The first search folder doubles as the installation folder, so the order of the list matters
// beyond the search. With no folders the result is empty, and paths built on it are relative.
std::string Library::install_folder() const {
    return m_search_folders.empty() ? std::string() : m_search_folders.front();
}

std::int32_t Library::call(FunctionCode code, std::span<char> block) {
    // A block too short for its layout is neither read nor written, its status neither.
    if (block.size() < block_length(code))
        return k_block_too_short;
    switch (code) {
    case FunctionCode::open_panel_file:
        return open_panel_file(block);
    case FunctionCode::activate_panel_file:
        return activate_panel_file();
    case FunctionCode::end:
        end();
        return k_ok;
    case FunctionCode::load_panel:
        return load_panel(block);
    case FunctionCode::panel_info:
        return panel_info(block);
    case FunctionCode::open_window:
        return open_window(block);
    case FunctionCode::close_window:
        return close_window();
    case FunctionCode::prepare_converse:
        m_toolkit->process_pending();
        return k_ok;
    case FunctionCode::converse:
        return converse(block);
    case FunctionCode::set_data:
    case FunctionCode::set_colours:
    case FunctionCode::set_states:
        return set_area(code, block);
    case FunctionCode::set_field:
    case FunctionCode::get_field:
        return field(code, block);
    case FunctionCode::activex_set:
    case FunctionCode::activex_get:
        return activex(code, block);
    }
    // Reached only by a code outside the enumeration, for which block_length asks no minimum.
    return k_unknown_function;
}

// Points into m_open_files, so the result must not be kept across open_panel_file or end, which
// can move or drop the files.
const PanelFile* Library::active() const {
    return m_active ? &m_open_files[*m_active] : nullptr;
}

// Windows are closed latest first and dropped before the loaded panels they point to. The toolkit
// and the search folders stay, so the library can be used again afterwards.
void Library::end() {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        (*it)->window->close();
    m_windows.clear();
    m_loaded.clear();
    m_open_files.clear();
    m_open_order.clear();
    m_just_opened.reset();
    m_active.reset();
}

// Tries the search folders in their order and the working folder last; the first regular file
// wins. A path that cannot be examined counts as not found, since the error code keeps the test
// from throwing.
std::optional<std::filesystem::path> Library::find(std::string_view name) const {
    std::vector<std::string> candidates;
    for (const std::string& folder : m_search_folders) {
        // A blank folder would turn into a path that starts at the root, as the separator is added
        // below.
        if (records::is_blank(folder))
            continue;
        // "C:\APP" and "C:\APP\" both lead to "C:\APP\NAME", without a doubled separator.
        bool separated = folder.ends_with('\\') || folder.ends_with('/');
        candidates.push_back(folder + (separated ? "" : "\\") + std::string(name));
    }
    candidates.emplace_back(name); // the working folder
    for (const std::string& host_path : candidates) {
        std::filesystem::path path = files::os_path(host_path);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return std::nullopt;
}

std::int32_t Library::open_panel_file(std::span<char> block) {
    std::string_view name = trimmed_name(records::get_text(view(block), file_block::file_name));
    // Reset before anything can fail, so that activating after a failed open answers
    // k_no_file_opened and does not pick up an earlier file. The active file itself stays active.
    m_just_opened.reset();
    std::optional<std::filesystem::path> path = name.empty() ? std::nullopt : find(name);
    PanelFileResult read;
    if (path) {
        read = read_panel_file(*path, std::string(name));
        if (!read.file)
            *m_errors << "panel file " << name << " is not a panel file: " << read.error << '\n';
    }
    std::int32_t status = !path ? k_file_not_found : !read.file ? k_not_a_panel_file : k_ok;
    if (read.file) {
        // A file of the same name is replaced in its own slot. Indexes kept in m_open_order and
        // m_active stay valid and lead to the new content; panels already loaded are copies and do
        // not change.
        std::size_t at = 0;
        while (at < m_open_files.size() && !same_name(m_open_files[at].name, read.file->name))
            ++at;
        if (at == m_open_files.size())
            m_open_files.push_back(std::move(*read.file));
        else
            m_open_files[at] = std::move(*read.file);
        // Moves the index to the end, the place find_panel searches first: with 0, 1, 2 in the
        // list, opening file 0 again gives 1, 2, 0.
        std::erase(m_open_order, at);
        m_open_order.push_back(at);
        m_just_opened = at;
    }
    // Written last, since the name is a view into this same block and is still in use above.
    records::put_binary(block, file_block::status, static_cast<std::uint64_t>(status));
    return status;
}

std::int32_t Library::activate_panel_file() {
    if (!m_just_opened)
        return k_no_file_opened;
    m_active = m_just_opened;
    return k_ok;
}

// Goes through the files from the latest opened to the first, so a panel name found in two files
// means the later one. The id is the panel's position in its file, counted from 1; it is not
// touched when nothing is found.
const Panel* Library::find_panel(std::string_view name, int* id) const {
    for (auto file = m_open_order.rbegin(); file != m_open_order.rend(); ++file) {
        const std::vector<Panel>& panels = m_open_files[*file].panels;
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (same_name(panels[i].name, name)) {
                *id = static_cast<int>(i + 1);
                return &panels[i];
            }
    }
    return nullptr;
}

// The panels are held by pointer, so the result survives later loads of other panels, though not a
// fresh load of the same name.
Library::Loaded* Library::loaded(std::string_view name) {
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        if (same_name((*it)->panel.name, name))
            return it->get();
    return nullptr;
}

Library::OpenWindow* Library::window_of(std::string_view name) {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (same_name((*it)->panel->panel.name, name))
            return it->get();
    return nullptr;
}

// Matches by address and not by name, so it finds a window only for this very copy of the panel.
Library::OpenWindow* Library::window_of(const Loaded& panel) {
    for (const auto& window : m_windows)
        if (window->panel == &panel)
            return window.get();
    return nullptr;
}

std::int32_t Library::load_panel(std::span<char> block) {
    std::string name(trimmed_name(records::get_text(view(block), window_block::name)));
    int id = 0;
    const Panel* panel = name.empty() ? nullptr : find_panel(name, &id);
    std::int32_t status = k_ok;
    // A panel that exists is still refused when the toolkit can show no windows, so the program
    // learns of it at load time. The message names the open files to help tell a wrong panel name
    // from a file that was not opened.
    if (!panel || m_toolkit->name() == "none") {
        std::string files;
        for (std::size_t at : m_open_order)
            files += (files.empty() ? "" : ", ") + m_open_files[at].name;
        *m_errors << "panel " << (name.empty() ? "(blank)" : name)
                  << (panel ? " cannot be shown: no windows in this run"
                            : " is not in the open panel files")
                  << " (" << (files.empty() ? "none open" : files) << ")\n";
        status = panel ? k_no_window : k_panel_not_found;
    } else if (Loaded* existing = loaded(name); existing && window_of(*existing)) {
        // Loaded again while its window is shown: it keeps what was set.
    } else {
        // A copy of that name has no window at this point, so no window is left pointing to a
        // deleted panel. The fresh one starts without data, states or image names.
        std::erase_if(m_loaded, [&](const auto& l) { return same_name(l->panel.name, name); });
        auto fresh = std::make_unique<Loaded>();
        // A copy, so that opening the panel file again does not change a panel in use.
        fresh->panel = *panel;
        fresh->id = id;
        // Only the first embedded control of a panel gets an object; codes 80 and 81 and the
        // window all work with that one.
        for (const PanelControl& control : panel->controls)
            if (control.kind == ui::ControlKind::embedded && !fresh->embedded)
                fresh->embedded = std::make_unique<EmbeddedControl>(control, install_folder());
        // Being last in the list makes this the panel that set_area addresses.
        m_loaded.push_back(std::move(fresh));
    }
    put_word(block, window_block::status, status);
    return status;
}

// A loaded panel answers from its own copy, with the id it was given when loaded; otherwise the
// open files are searched, so a program can ask before loading. For an unknown panel only the
// status is written.
std::int32_t Library::panel_info(std::span<char> block) {
    std::string name(trimmed_name(records::get_text(view(block), window_block::name)));
    int id = 0;
    const Loaded* known = loaded(name);
    const Panel* panel = known ? &known->panel : find_panel(name, &id);
    if (known)
        id = known->id;
    std::int32_t status = panel ? k_ok : k_panel_not_found;
    if (panel) {
        put_word(block, window_block::panel_id, id);
        put_word(block, window_block::height, panel->height);
        put_word(block, window_block::width, panel->width);
        put_word(block, window_block::column, panel->column);
        put_word(block, window_block::row, panel->row);
    }
    put_word(block, window_block::status, status);
    return status;
}

std::int32_t Library::open_window(std::span<char> block) {
    std::string name(trimmed_name(records::get_text(view(block), window_block::name)));
    Loaded* panel = loaded(name);
    int row = get_word(block, window_block::row);
    int column = get_word(block, window_block::column);
    // A title of blanks and NUL bytes (a block cleared with zeros) is none: the panel's own.
    std::string_view title = records::get_text(view(block), window_block::title);
    // For a title of blanks and NULs find_last_not_of returns npos, and adding 1 wraps to 0, which
    // leaves an empty title. The length 2 is needed because the literal would otherwise end at its
    // NUL.
    title = title.substr(0, title.find_last_not_of(std::string_view(" \0", 2)) + 1);
    // Only a title from the block is converted from Windows-1252; the panel's own is used as it
    // is.
    std::string shown_title =
        title.empty() ? panel ? panel->panel.title : std::string() : ui::utf8_from_1252(title);
    std::int32_t status = k_ok;
    if (!panel) {
        *m_errors << "panel " << (name.empty() ? "(blank)" : name)
                  << " cannot be opened: it is not loaded\n";
        status = k_panel_not_found;
    } else if (OpenWindow* open = window_of(name)) {
        // A second open of a shown panel moves and retitles its window and answers the same
        // handle; the content is not refreshed.
        ui::Rect at = placement(panel->panel, row, column, m_toolkit->screen());
        open->window->move(at.x, at.y);
        open->window->set_title(shown_title);
        put_word(block, window_block::handle, open->handle);
    } else {
        ui::WindowSpec spec =
            panel_window(panel->panel, shown_title, row, column, m_toolkit->screen());
        // The list's columns, buttons and preview come from the embedded object, so they are added
        // after the panel has been laid out.
        for (ui::ControlSpec& control : spec.controls)
            if (control.kind == ui::ControlKind::embedded && panel->embedded)
                control.embedded = panel->embedded->spec();
        ui::OpenResult opened = m_toolkit->open(spec);
        if (!opened.window) {
            *m_errors << "panel " << name << " cannot be shown: " << opened.reason << '\n';
            status = k_no_window;
        } else {
            // Takes the lowest free number: with 1 and 3 in use the new window gets 2, so the
            // handle of a closed window can come back for another.
            int handle = 1;
            while (std::any_of(m_windows.begin(), m_windows.end(),
                               [&](const auto& w) { return w->handle == handle; }))
                ++handle;
            auto window = std::make_unique<OpenWindow>();
            window->panel = panel;
            window->handle = handle;
            window->window = std::move(opened.window);
            m_windows.push_back(std::move(window));
            OpenWindow& shown = *m_windows.back();
            // Data and states set before the window existed appear now, followed by the images and
            // the embedded rows that were kept with the panel.
            show(shown, panel->data, panel->states);
            for (const PanelControl& control : panel->panel.controls)
                if (control.kind == ui::ControlKind::image)
                    show_image(shown, control);
            if (panel->embedded)
                panel->embedded->show(*shown.window);
            put_word(block, window_block::handle, handle);
        }
    }
    put_word(block, window_block::status, status);
    return status;
}

// Closes the window opened last; the block is not used to choose one. The panel stays loaded with
// its data and can be opened again.
std::int32_t Library::close_window() {
    if (m_windows.empty())
        return k_window_not_open;
    m_windows.back()->window->close();
    m_windows.pop_back();
    return k_ok;
}

// The block is all content, with no name and no status word, so it goes to the panel loaded last
// and the result is only returned.
std::int32_t Library::set_area(FunctionCode code, std::span<char> block) {
    if (m_loaded.empty())
        return k_panel_not_found;
    Loaded& panel = *m_loaded.back();
    // Copied, so the program may reuse its memory after the call.
    std::string content(block.data(), block.size());
    if (code == FunctionCode::set_data)
        panel.data = std::move(content);
    else if (code == FunctionCode::set_colours)
        panel.colours = std::move(content);
    else
        panel.states = std::move(content);
    // An open window is refreshed at once; without one the content waits in the panel for
    // open_window.
    if (OpenWindow* window = window_of(panel))
        show(*window, panel.data, panel.states);
    return k_ok;
}

} // namespace vuro::panels
