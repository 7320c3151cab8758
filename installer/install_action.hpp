// The Install action, whole or not at all. Before the first change every archive beside the
// installer is checked, the free space measured, the settings store tried for writing and every
// file unpacked into a temporary beside its target, each target that is there kept beside it.
// Then the targets are replaced: the program archives into the install folder, each archive
// kept as "Custom\CustomN.zip", the same into the server folder unless it is the same folder,
// the fonts into the fonts folder, the controls into the install folder; each journal notes
// that the install stands, and the fonts' values are written into both fonts lists at once. A
// failure on the way puts every replaced file back and removes every new one. Once all stands,
// the old copies in "Custom" that the new ones did not replace are removed, fontconfig's cache
// is rebuilt and the controls are registered; what of that fails is named in the box, the
// install stays.
#pragma once

#include "platform/runtime/control_registrar.hpp"
#include "platform/settings/store.hpp"
#include "platform/zip/staging.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vuro::installer {

inline constexpr std::string_view k_no_install_path_message =
    "VURO install path was not found. Please install and run a VURO product at least once on "
    "this system.";

struct InstallInputs {
    std::filesystem::path installer_folder;
    std::string install_path; // as read from the settings
    std::string server_path;  // as read from the settings
    std::string program_title;
};

struct InstallServices {
    settings::Store* store;
    runtime::ControlRegistrar* registrar;
    // The bytes that may still be written in the file system that holds the folder.
    std::function<std::uint64_t(const std::filesystem::path&)> free_space;
    // When set, called before each change that puts the install in place: each file replaced,
    // each journal's record that the install stands, and the write of the fonts lists (a
    // replace). Tests inject failures through it (zip::BeforeChange).
    zip::BeforeChange before_change = {};
};

// The free space of the folder's file system for an unprivileged writer (statvfs).
std::uint64_t free_space_of(const std::filesystem::path& folder);

enum class InstallEnd { no_install_path, installed, failed };

struct InstallOutcome {
    InstallEnd end = InstallEnd::failed;
    std::string line_1; // the box's text
    std::string line_2; // what was left out, or what failed and whether anything was changed
};

InstallOutcome install_addon(const InstallInputs& inputs, const InstallServices& services);

} // namespace vuro::installer
