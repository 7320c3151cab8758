// Where the host's two desktop databases lie: files below the data path (the setting "Path"),
// reached through the ODBC data source that the installation defines for them.
#pragma once

#include "frame/frame.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vuro::bank::database {

inline constexpr std::string_view k_data_source{"DOZEDIDI"};
inline constexpr std::string_view k_check_database{"MASTER\\VUROCHK.MDB"};
inline constexpr std::string_view k_master_database{"MASTER\\VURO025.MDB"};
inline constexpr std::string_view k_database_user{"admin"};
inline constexpr std::string_view k_password_setting{"DATABASE_PASSWORD"};
// How long a statement waits for a database that another station holds locked.
inline constexpr std::string_view k_lock_timeout_ms{"2000"};

// Why a setting cannot go into the connection text.
inline constexpr std::string_view k_not_carried{
    "holds a character (; { } =) that an ODBC connection text cannot carry"};

// The operating-system path of a database below the data path, or why it cannot be
// reached: a data path that was cut, one holding a character that would change the
// connection text (";", "{", "}", "="), or no such file (connecting never creates one).
struct DatabaseFile {
    std::optional<std::string> path;
    std::string reason; // why not, for the line on standard error; empty for a missing file
};

DatabaseFile locate_database(const frame::FolderItem& data_path, std::string_view name);

} // namespace vuro::bank::database
