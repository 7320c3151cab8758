#include "platform/panels/panel_file.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace vuro::panels {

namespace {

std::optional<std::int16_t> small_number(const nlohmann::json& panel, const char* key,
                                         bool required) {
    auto it = panel.find(key);
    if (it == panel.end())
        return required ? std::nullopt : std::optional<std::int16_t>(0);
    if (!it->is_number_integer())
        return std::nullopt;
    auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<Panel> read_panel(const nlohmann::json& entry) {
    if (!entry.is_object())
        return std::nullopt;
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().size() > 8)
        return std::nullopt;
    auto height = small_number(entry, "height", true);
    auto width = small_number(entry, "width", true);
    auto row = small_number(entry, "row", false);
    auto column = small_number(entry, "column", false);
    if (!height || !width || !row || !column)
        return std::nullopt;
    auto title = entry.find("title");
    if (title != entry.end() && !title->is_string())
        return std::nullopt;
    return Panel{name->get<std::string>(),
                 *height,
                 *width,
                 *row,
                 *column,
                 title == entry.end() ? std::string() : title->get<std::string>()};
}

} // namespace

std::optional<PanelFile> read_panel_file(const std::filesystem::path& path, std::string name) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    nlohmann::json text = nlohmann::json::parse(in, nullptr, false);
    if (text.is_discarded() || !text.is_object())
        return std::nullopt;
    auto panels = text.find("panels");
    if (panels == text.end() || !panels->is_array())
        return std::nullopt;
    PanelFile file{std::move(name), {}};
    for (const nlohmann::json& entry : *panels) {
        std::optional<Panel> panel = read_panel(entry);
        if (!panel)
            return std::nullopt;
        file.panels.push_back(std::move(*panel));
    }
    return file;
}

} // namespace vuro::panels
