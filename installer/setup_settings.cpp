/*
 * Reads the installer's settings through text_value, which tells a missing value from one of the
 * wrong type, and writes the font values. read_server_info turns its failures into
 * ServerInfo::problem, so that the window can still open; the fonts functions throw instead, which
 * ends the install with their message. Paths are returned as stored, and folder_from_setting
 * converts them where they are used.
 */
#include "installer/setup_settings.hpp"

#include <algorithm>
#include <stdexcept>

namespace vuro::installer {

namespace {

using settings::Hive;

// The text of a value; nullopt when missing; throws when it is not a text.
std::optional<std::string> text_value(const settings::Store& store, Hive hive,
                                      std::string_view key, std::string_view name) {
    std::optional<settings::Value> value = store.read(hive, key, name);
    if (!value)
        return std::nullopt;
    if (value->type != settings::ValueType::string)
        throw std::runtime_error("The setting \"" + std::string(name) + "\" of " +
                                 std::string(key) + " is not a text.");
    return value->text;
}

} // namespace

std::string folder_from_setting(std::string folder) {
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // "opt\vuro" becomes "opt/vuro/". An empty setting must stay empty, since a "/" added to it
    // would name the root folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

ServerInfo read_server_info(settings::Store& store) {
    ServerInfo info;
    // Each value has its own try, so a bad "Path" does not keep "Install" from being read.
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
        // Only one problem is kept: this one replaces a problem noted above.
        info.problem = std::string("The settings key cannot be made: ") + error.what();
    }
    return info;
}

std::optional<std::string> read_fonts_folder(const settings::Store& store) {
    std::optional<std::string> folder =
        text_value(store, Hive::current_user, k_shell_folders_key, "Fonts");
    if (folder && folder->empty())
        return std::nullopt;
    return folder;
}

void write_font_value(settings::Store& store, std::string_view name, std::string_view data) {
    // The lists are written in turn; when the second fails, the value stays in the first.
    for (std::string_view list : k_font_lists) {
        try {
            store.write(Hive::local_machine, list, name, settings::Value::of_text(std::string(data)));
        } catch (const std::exception& error) {
            throw std::runtime_error("The fonts list " + std::string(list) +
                                     " cannot be written: " + error.what());
        }
    }
}

} // namespace vuro::installer
