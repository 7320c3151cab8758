#include "platform/panels/library.hpp"

#include "platform/files/file.hpp"
#include "records/codec.hpp"

#include <filesystem>
#include <strings.h>
#include <system_error>

namespace vuro::panels {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed_name(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return records::trimmed(text);
}

} // namespace

Library::Library(std::vector<std::string> search_folders)
    : m_search_folders(std::move(search_folders)) {}

void Library::set_search_folders(std::vector<std::string> search_folders) {
    m_search_folders = std::move(search_folders);
}

std::int32_t Library::call(FunctionCode code, std::span<char> block) {
    switch (code) {
    case FunctionCode::open_panel_file:
        return open_panel_file(block);
    case FunctionCode::activate_panel_file:
        return activate_panel_file();
    case FunctionCode::end:
        m_open_files.clear();
        m_just_opened.reset();
        m_active.reset();
        return k_ok;
    }
    return k_unknown_function;
}

const PanelFile* Library::active() const {
    return m_active ? &m_open_files[*m_active] : nullptr;
}

std::optional<std::filesystem::path> Library::find(std::string_view name) const {
    std::vector<std::string> candidates;
    for (const std::string& folder : m_search_folders) {
        if (records::is_blank(folder))
            continue;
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
    std::string_view name =
        trimmed_name(records::get_text({block.data(), block.size()}, file_block::file_name));
    m_just_opened.reset();
    std::optional<std::filesystem::path> path = name.empty() ? std::nullopt : find(name);
    std::optional<PanelFile> file = path ? read_panel_file(*path, std::string(name)) : std::nullopt;
    std::int32_t status = !path ? k_file_not_found : !file ? k_not_a_panel_file : k_ok;
    if (file) {
        std::size_t at = 0;
        while (at < m_open_files.size() && !same_name(m_open_files[at].name, file->name))
            ++at;
        if (at == m_open_files.size())
            m_open_files.push_back(std::move(*file));
        else
            m_open_files[at] = std::move(*file);
        m_just_opened = at;
    }
    records::put_binary(block, file_block::status, static_cast<std::uint64_t>(status));
    return status;
}

std::int32_t Library::activate_panel_file() {
    if (!m_just_opened)
        return k_no_file_opened;
    m_active = m_just_opened;
    return k_ok;
}

} // namespace vuro::panels
