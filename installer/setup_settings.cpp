/*
 * Turns stored settings into the values the installer works with, and builds the font entries it
 * writes. The readers go through text_value(), which tells a missing value from one of the wrong
 * type. read_server_info() catches such errors and reports them as a text, while
 * read_fonts_folder() lets them through to its caller.
 */
#include "installer/setup_settings.hpp"

#include "platform/files/file.hpp"

#include <stdexcept>

namespace vuro::installer {

namespace {

using settings::Hive;

// The text of a value; nullopt when missing; throws when it is not a text.
std::optional<std::string> text_value(const settings::Store& store, Hive hive, std::string_view key,
                                      std::string_view name) {
    std::optional<settings::Value> value = store.read(hive, key, name);
    if (!value)
        return std::nullopt;
    if (value->type != settings::ValueType::string)
        throw std::runtime_error("The setting \"" + std::string(name) + "\" of " +
                                 std::string(key) + " is not a text.");
    return value->text;
}

} // namespace

std::string folder_from_setting(std::string_view folder) {
    if (folder.empty())
        return {};
    // The closing "/" lets callers treat folders alike however they were typed: "/srv/vuro" and
    // "/srv/vuro/" both end as the latter.
    std::string path = files::os_path(folder).string();
    if (path.back() != '/')
        path += '/';
    return path;
}

bool names_absolute_folder(std::string_view folder) {
    return !folder.empty() && (folder.front() == '/' || folder.front() == '\\');
}

ServerInfo read_server_info(settings::Store& store) {
    ServerInfo info;
    // Errors are caught for each value, so a "Path" that is not a text still lets "Install" be
    // read. The last problem met is the one kept.
    auto read = [&](std::string_view name, std::string& into) {
        try {
            into = text_value(store, Hive::current_user, k_server_info_key, name).value_or("");
        } catch (const std::exception& error) {
            info.problem = error.what();
        }
    };
    read("Path", info.server_path);
    read("Install", info.install_path);
    try {
        if (!store.key_exists(Hive::current_user, k_host_key))
            store.create_key(Hive::current_user, k_host_key);
    } catch (const std::exception& error) {
        info.problem = std::string("The settings key cannot be made: ") + error.what();
    }
    return info;
}

std::optional<std::string> read_fonts_folder(const settings::Store& store) {
    std::optional<std::string> folder =
        text_value(store, Hive::current_user, k_shell_folders_key, "Fonts");
    // An empty value counts as missing, so the caller falls back to its own folder.
    if (folder && folder->empty())
        return std::nullopt;
    return folder;
}

std::vector<settings::Setting> font_list_settings(std::string_view name, std::string_view data) {
    std::vector<settings::Setting> out;
    for (std::string_view list : k_font_lists)
        out.push_back(
            {std::string(list), std::string(name), settings::Value::of_text(std::string(data))});
    return out;
}

} // namespace vuro::installer
