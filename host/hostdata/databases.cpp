#include "host/hostdata/databases.hpp"
#include "host/hostdata/record_json.hpp"

#include "host/hostdata/error.hpp"
#include "platform/files/file.hpp"
#include "platform/files/sqlite_db.hpp"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <string>

namespace vuro::hostdata {

namespace {

// Decides which JSON type bind_row accepts for a column. The dump goes by the type SQLite stored
// instead.
enum class Kind { text, number };

struct Column {
    std::string_view name;
    Kind kind;
};

// The order of columns must match the placeholders of insert and the result columns of select. A
// mismatch would put values under the wrong names without an error. The span only refers to the
// column array, which must outlive it.
struct Table {
    std::string_view name;
    std::string_view create;
    std::string_view insert;
    std::string_view select;
    std::span<const Column> columns;
};

constexpr std::array k_endorse_columns{
    Column{"ENDORSETBLKEY", Kind::number}, Column{"COMMID", Kind::text},
    Column{"COMMNAME", Kind::text},        Column{"STOREID", Kind::text},
    Column{"FRONTENDRMSG", Kind::text},    Column{"BACKENDRMSG", Kind::text},
    Column{"PRINTDATE", Kind::number},
};
constexpr std::array k_master_columns{
    Column{"TBLKEY", Kind::number},       Column{"FICOMMID", Kind::text},
    Column{"FICOMMBANKID", Kind::number}, Column{"FICOMMBANKACCT", Kind::text},
    Column{"FICOMMBANKNAME", Kind::text},
};

// The two row keys are assigned differently when a line leaves them out. AUTOINCREMENT continues
// above the highest key ever used, even after the rows are deleted, while the plain key of
// MSTBANKTBL starts again at 1 in an emptied table.
constexpr std::array k_tables{
    Table{"ENDORSETBL",
          "CREATE TABLE IF NOT EXISTS ENDORSETBL (ENDORSETBLKEY INTEGER PRIMARY KEY AUTOINCREMENT, "
          "COMMID TEXT, COMMNAME TEXT, STOREID TEXT, FRONTENDRMSG TEXT, BACKENDRMSG TEXT, "
          "PRINTDATE INTEGER)",
          "INSERT INTO ENDORSETBL (ENDORSETBLKEY, COMMID, COMMNAME, STOREID, FRONTENDRMSG, "
          "BACKENDRMSG, PRINTDATE) VALUES (?, ?, ?, ?, ?, ?, ?)",
          "SELECT ENDORSETBLKEY, COMMID, COMMNAME, STOREID, FRONTENDRMSG, BACKENDRMSG, PRINTDATE "
          "FROM ENDORSETBL ORDER BY ENDORSETBLKEY",
          k_endorse_columns},
    Table{"MSTBANKTBL",
          "CREATE TABLE IF NOT EXISTS MSTBANKTBL (TBLKEY INTEGER PRIMARY KEY, FICOMMID TEXT, "
          "FICOMMBANKID INTEGER, FICOMMBANKACCT TEXT, FICOMMBANKNAME TEXT)",
          "INSERT INTO MSTBANKTBL (TBLKEY, FICOMMID, FICOMMBANKID, FICOMMBANKACCT, "
          "FICOMMBANKNAME) VALUES (?, ?, ?, ?, ?)",
          "SELECT TBLKEY, FICOMMID, FICOMMBANKID, FICOMMBANKACCT, FICOMMBANKNAME FROM MSTBANKTBL "
          "ORDER BY TBLKEY",
          k_master_columns},
};

const Table& table_named(std::string_view name) {
    for (const Table& table : k_tables)
        if (table.name == name)
            return table;
    throw Error("no table " + std::string(name) + " (ENDORSETBL or MSTBANKTBL)");
}

// The database file, opened through the file layer's connection, which leaves its journal
// mode as it finds it (a file made here keeps SQLite's default, as the ODBC driver makes one).
files::sqlite::Connection open_database(std::string_view host_path, bool create) {
    const std::filesystem::path path = files::os_path(host_path);
    files::sqlite::Connection db;
    if (db.open(path, create) != SQLITE_OK)
        throw Error("cannot open " + path.string() + ": " + db.error_message());
    return db;
}

void run(files::sqlite::Connection& db, std::string_view sql) {
    if (db.exec(std::string(sql).c_str()) != SQLITE_OK)
        throw Error(db.error_message());
}

files::sqlite::Statement prepared(files::sqlite::Connection& db, std::string_view sql) {
    files::sqlite::Statement statement;
    if (db.prepare(sql, statement) != SQLITE_OK)
        throw Error(db.error_message());
    return statement;
}

// One step of the run; true while it gives a row.
bool step(files::sqlite::Connection& db, files::sqlite::Run& run) {
    const int rc = run.step();
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw Error(db.error_message());
    return false;
}

void bind_row(files::sqlite::Run& insert, const Table& table, const nlohmann::json& row) {
    if (!row.is_object())
        throw Error("a row is a JSON object");
    for (const auto& [key, value] : row.items())
        if (std::none_of(table.columns.begin(), table.columns.end(),
                         [&](const Column& c) { return c.name == key; }))
            throw Error("no column " + key + " in " + std::string(table.name));
    int index = 0;
    for (const Column& column : table.columns) {
        ++index;
        auto found = row.find(std::string(column.name));
        if (found == row.end() || found->is_null()) {
            insert.bind_null(index);
        } else if (column.kind == Kind::text) {
            if (!found->is_string())
                throw Error("a text column takes a string", std::string(column.name));
            insert.bind_text(index, found->get_ref<const std::string&>());
        } else {
            if (!found->is_number_integer())
                throw Error("a whole-number column takes a whole number", std::string(column.name));
            insert.bind(index, found->get<std::int64_t>());
        }
    }
}

} // namespace

void load_table(std::string_view host_path, std::string_view table_name, std::istream& lines) {
    const Table& table = table_named(table_name);
    files::sqlite::Connection db = open_database(host_path, true);
    run(db, table.create);
    run(db, "BEGIN IMMEDIATE");
    try {
        run(db, "DELETE FROM " + std::string(table.name));
        const files::sqlite::Statement insert = prepared(db, table.insert);
        std::string line;
        std::size_t number = 0;
        while (std::getline(lines, line)) {
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            try {
                refuse_deep_nesting(line);
                const nlohmann::json row = nlohmann::json::parse(line);
                files::sqlite::Run insert_row(insert);
                bind_row(insert_row, table, row);
                step(db, insert_row);
            } catch (const nlohmann::json::exception& e) {
                throw Error(e.what(), {}, number);
            } catch (const Error& e) {
                throw e.at_line(number);
            }
        }
        run(db, "COMMIT");
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
}

void dump_table(std::string_view host_path, std::string_view table_name, std::ostream& out) {
    const Table& table = table_named(table_name);
    files::sqlite::Connection db = open_database(host_path, false);
    const files::sqlite::Statement statement = prepared(db, table.select);
    files::sqlite::Run select(statement);
    while (step(db, select)) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        int index = 0;
        for (const Column& column : table.columns) {
            const std::string key(column.name);
            if (select.is_null(index))
                row[key] = nullptr;
            else if (select.is_integer(index))
                row[key] = select.integer(index);
            else
                row[key] = std::string(select.blob(index));
            ++index;
        }
        out << row.dump() << '\n';
    }
}

} // namespace vuro::hostdata
