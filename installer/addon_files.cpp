/*
 * Looks up the add-on's archives by name in one folder, leaving an entry empty when its file is
 * absent, so callers must test each one.
 */
#include "installer/addon_files.hpp"

#include "platform/files/file.hpp"

#include <string>
#include <sys/stat.h>

namespace vuro::installer {

namespace {

// stat follows symbolic links, so a link to a regular file counts, while a folder of that name
// does not.
bool is_file(const std::filesystem::path& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::optional<std::filesystem::path> find_beside(const std::filesystem::path& folder,
                                                 std::string_view name) {
    // The exact spelling wins when names differ only in case.
    std::filesystem::path exact = folder / name;
    if (is_file(exact))
        return exact;
    if (std::optional<std::string> other = files::entry_ignoring_case(folder, name, is_file))
        return folder / *other;
    return std::nullopt;
}

AddonFiles find_addon_files(const std::filesystem::path& installer_folder) {
    AddonFiles files;
    for (int n = 1; n <= k_program_archives; ++n)
        files.programs[static_cast<std::size_t>(n - 1)] =
            find_beside(installer_folder, "Install" + std::to_string(n) + ".zip");
    // Only the first archive has this fallback, and Install1.zip takes precedence over it.
    if (!files.programs[0])
        files.programs[0] = find_beside(installer_folder, "Install.zip");
    files.fonts = find_beside(installer_folder, "fonts.zip");
    files.controls = find_beside(installer_folder, "controls.zip");
    return files;
}

} // namespace vuro::installer
