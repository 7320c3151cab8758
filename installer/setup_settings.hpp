// The settings the installer reads and writes: the host's "Server Info" (created when missing),
// the fonts folder of the current user's shell folders, and the machine's two fonts lists.
#pragma once

#include "platform/settings/store.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::installer {

inline constexpr std::string_view k_host_key = "Software\\VB and VBA Program Settings\\VURO";
inline constexpr std::string_view k_server_info_key =
    "Software\\VB and VBA Program Settings\\VURO\\Server Info";
inline constexpr std::string_view k_shell_folders_key =
    "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr std::string_view k_font_lists[] = {
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts",
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
};

struct ServerInfo {
    std::string install_path; // "Install", as stored; empty when missing
    std::string server_path;  // "Path", as stored; empty when missing
    std::string problem;      // why a value is not there: not a text, the key cannot be made
};

// A folder from the settings as the programs find it: "\" read as "/", each name taken exactly
// when it is there, else an entry that differs only in letter case; a final "/" added. Empty
// stays empty.
std::string folder_from_setting(std::string_view folder);

// True when the setting names an absolute folder ("\VURO2000\", "/srv/vuro"); a drive
// ("C:\VURO2000\") or a relative name ("rel\inst", "../data/") does not.
bool names_absolute_folder(std::string_view folder);

// Reads both values and creates the host's key when it is missing.
ServerInfo read_server_info(settings::Store& store);

// The value "Fonts" of the shell folders (the key is not created); nullopt when missing or
// empty. Throws std::runtime_error when it is not a text.
std::optional<std::string> read_fonts_folder(const settings::Store& store);

// The value for both fonts lists, as settings to write.
std::vector<settings::Setting> font_list_settings(std::string_view name, std::string_view data);

} // namespace vuro::installer
