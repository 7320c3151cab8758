// A community's two desktop databases in a data folder of their own, the data source that
// names them (an odbc.ini that ODBCINI points at), and a password generated for the run in
// the settings store. Rows are loaded and read back through hostdata's table functions;
// another station's hold on a database is a plain SQLite connection.
#pragma once

#include "frame/fixed_text.hpp"
#include "host/hostdata/databases.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vuro::bank::testing {

inline const char* const k_check_db = "MASTER\\VUROCHK.MDB";
inline const char* const k_master_db = "MASTER\\VURO025.MDB";

// Text as the program binds it: at the item's full width.
inline std::string padded(std::string_view text, std::size_t width) {
    return frame::fixed_text(text, width);
}

// The columns of an ENDORSETBL row as a save inserts it for bank code 01, without its key.
inline nlohmann::json inserted_row(const std::string& community, const std::string& community_name,
                                   const std::string& store_id, const std::string& bank_name) {
    return {{"COMMID", padded(community, 3)},
            {"COMMNAME", padded(community_name, 30)},
            {"STOREID", padded(store_id, 9)},
            {"FRONTENDRMSG", "01"},
            {"BACKENDRMSG", padded("01 - " + bank_name, 40)},
            {"PRINTDATE", 0}};
}
// The row without its key.
inline nlohmann::json without_key(nlohmann::json row) {
    row.erase("ENDORSETBLKEY");
    return row;
}

// A password nobody wrote down: letters and digits drawn for this run.
inline std::string generated_password() {
    static const char k_letters[] = "abcdefghijkmnopqrstuvwxyz23456789";
    std::random_device random;
    std::string password;
    for (int i = 0; i < 6; ++i)
        password += k_letters[random() % (sizeof k_letters - 1)];
    return password;
}

// A plain SQLite connection to one of the databases, as another station's program.
class OtherStation {
  public:
    explicit OtherStation(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
        sqlite3_busy_timeout(m_db, 10000);
    }
    ~OtherStation() { sqlite3_close(m_db); }
    OtherStation(const OtherStation&) = delete;
    OtherStation& operator=(const OtherStation&) = delete;

    void run(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "failed";
            sqlite3_free(message);
            throw std::runtime_error(sql + ": " + text);
        }
    }

  private:
    sqlite3* m_db = nullptr;
};

// The databases of a test's data folder: the settings "Path" and DATABASE_PASSWORD, the
// odbc.ini that defines the data source, and the rows.
class HostDatabases {
  public:
    HostDatabases(std::filesystem::path data, std::filesystem::path odbc_ini,
                  const settings::Store& store)
        : m_data(std::move(data)), m_odbc_ini(std::move(odbc_ini)),
          m_password(generated_password()) {
        std::filesystem::create_directories(m_data / "MASTER");
        vuro::test::write_file(m_odbc_ini,
                               "[DOZEDIDI]\nDriver=SQLite3\nDescription=host databases\n");
        ::setenv("ODBCINI", m_odbc_ini.c_str(), 1);
        settings::Store writer = store;
        const std::string_view key = "Software\\VB and VBA Program Settings\\VURO\\SERVER INFO";
        writer.write(settings::Hive::current_user, key, "Path",
                     settings::Value::of_text(m_data.string() + "/"));
        writer.write(settings::Hive::current_user, key, "DATABASE_PASSWORD",
                     settings::Value::of_text(m_password));
    }
    ~HostDatabases() { ::unsetenv("ODBCINI"); }
    HostDatabases(const HostDatabases&) = delete;
    HostDatabases& operator=(const HostDatabases&) = delete;

    const std::filesystem::path& data() const { return m_data; }
    const std::filesystem::path& odbc_ini() const { return m_odbc_ini; }
    std::filesystem::path file_of(const std::string& host_name) const {
        std::string name = host_name;
        std::replace(name.begin(), name.end(), '\\', '/');
        return m_data / name;
    }
    std::string host_path(const std::string& host_name) const {
        return m_data.string() + "/" + host_name;
    }
    const std::string& password() const { return m_password; }

    // Replaces the table's rows (creating the database) by JSON objects.
    void load(const std::string& database, const std::string& table,
              const std::vector<nlohmann::json>& rows) const {
        std::ostringstream lines;
        for (const nlohmann::json& row : rows)
            lines << row.dump() << '\n';
        std::istringstream in(lines.str());
        hostdata::load_table(host_path(database), table, in);
    }
    void create_databases() const {
        load(k_check_db, "ENDORSETBL", {});
        load(k_master_db, "MSTBANKTBL", {});
    }
    std::vector<nlohmann::json> rows(const std::string& database, const std::string& table) const {
        std::ostringstream out;
        hostdata::dump_table(host_path(database), table, out);
        std::vector<nlohmann::json> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(nlohmann::json::parse(line));
        return result;
    }

  private:
    std::filesystem::path m_data;
    std::filesystem::path m_odbc_ini;
    std::string m_password;
};

class DatabaseFixture : public frame::testing::FrameFixture, public HostDatabases {
  protected:
    DatabaseFixture()
        : HostDatabases(work().parent_path() / "data", work().parent_path() / "odbc.ini", store()) {
    }
    using HostDatabases::data;
};

} // namespace vuro::bank::testing
