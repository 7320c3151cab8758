// What the installer window shows at start: the folders from the settings, the add-on's title
// from "CAPTION.TXT", the banner picture and whether the limit of liability must be accepted.
// A step that fails leaves its default and adds a problem for an error box; the others still run.
#pragma once

#include "installer/setup_settings.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::installer {

inline constexpr std::string_view k_default_title = "VURO Custom Program";
inline constexpr std::string_view k_window_caption = "VURO Custom Program Installer";

// The folder of the program's path as started, absolute, links not resolved, ending with "/";
// a bare name found on PATH gives the folder of the running executable.
std::filesystem::path installer_folder_of(std::string_view program_path);

// The first line of a caption file's bytes: a UTF-8 byte-order mark dropped, ended by CR or LF,
// read as Windows-1252 when it is not UTF-8; the result is UTF-8.
std::string caption_line(std::string_view bytes);

struct StartState {
    std::filesystem::path installer_folder;
    ServerInfo folders;
    std::string title;
    std::string welcome; // the welcome text with the title
    std::optional<std::filesystem::path> banner;
    bool needs_acceptance = false; // the title names the signature add-on
    std::vector<std::string> problems;
};

// Undoes, in the install, server and fonts folders, every install whose setup process is gone
// before it finished: replaced files put back, new ones, temporaries and empty folders it made
// removed. Returns the paths that could not be put back.
std::vector<std::string> undo_abandoned_installs(const ServerInfo& folders,
                                                 const settings::Store& store);

// Reads what the window shows, after undoing what abandoned installs left.
StartState read_start_state(const std::filesystem::path& installer_folder, settings::Store& store);

} // namespace vuro::installer
