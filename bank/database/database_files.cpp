/*
 * Builds a database's operating-system path and tests its length, its characters and the file's
 * existence in that order; the first test that fails decides the result.
 */
#include "bank/database/database_files.hpp"

#include "frame/paths.hpp"
#include "platform/files/file.hpp"
#include "platform/sql/connection.hpp"

#include <filesystem>

namespace vuro::bank::database {

DatabaseFile locate_database(const frame::FolderItem& data_path, std::string_view name) {
    std::optional<std::string> host_path =
        frame::join_path(data_path, {name}, frame::k_folder_width + name.size());
    if (!host_path)
        return {std::nullopt, "the data path \"Path\" is too long"};
    std::string path = files::os_path(*host_path).string();
    if (!sql::plain_attribute_value(path))
        return {std::nullopt, "the data path \"Path\" " + std::string(k_not_carried)};
    // With an error_code the lookup does not throw; a failed one counts as a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {std::nullopt, {}};
    return {std::move(path), {}};
}

} // namespace vuro::bank::database
