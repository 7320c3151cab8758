// The add-on's files beside the installer. A name is matched exactly, else without regard to
// letter case (media written on Windows); the installer folder is only read.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vuro::installer {

inline constexpr int k_program_archives = 5;

// The file of that name in `folder`; nullopt when there is none.
std::optional<std::filesystem::path> find_beside(const std::filesystem::path& folder,
                                                 std::string_view name);

struct AddonFiles {
    // Archive n at [n - 1]: "Install" + n + ".zip"; for 1 "Install.zip" when there is no
    // "Install1.zip".
    std::array<std::optional<std::filesystem::path>, k_program_archives> programs;
    std::optional<std::filesystem::path> fonts;    // "fonts.zip"
    std::optional<std::filesystem::path> controls; // "controls.zip"
};

AddonFiles find_addon_files(const std::filesystem::path& installer_folder);

} // namespace vuro::installer
