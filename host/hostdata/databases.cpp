/*
 * Loads and dumps two fixed SQLite tables as JSON lines. A Table entry joins the SQL texts to a
 * column list, and that list drives both binding and output by position. In a load, each line is
 * parsed, bound to one reused INSERT and stepped, all inside a transaction that is rolled back on
 * any exception. A dump steps through the SELECT on a read-only connection. Database and Statement
 * own their SQLite handles, and a Statement must be destroyed before its Database.
 */
#include "host/hostdata/databases.hpp"
#include "host/hostdata/record_json.hpp"

#include "host/hostdata/error.hpp"
#include "platform/files/file.hpp"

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
    Column{"TBLKEY", Kind::number},        Column{"FICOMMID", Kind::text},
    Column{"FICOMMBANKID", Kind::number},  Column{"FICOMMBANKACCT", Kind::text},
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

// The match is exact, including case. Callers put the name from the entry found into SQL, not the
// text they were given.
const Table& table_named(std::string_view name) {
    for (const Table& table : k_tables)
        if (table.name == name) return table;
    throw Error("no table " + std::string(name) + " (ENDORSETBL or MSTBANKTBL)");
}

class Database {
  public:
    Database(std::string_view host_path, int flags) {
        const std::filesystem::path path = files::os_path(host_path);
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            // SQLite usually gives a handle even when the open fails, and the message is read from
            // it. It must be closed here because the destructor does not run when a constructor
            // throws.
            std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw Error("cannot open " + path.string() + ": " + message);
        }
        // A statement that meets another connection's lock keeps trying for up to ten seconds
        // before it fails.
        sqlite3_busy_timeout(m_db, 10000);
    }
    // sqlite3_close refuses to close while a statement is not finalized, so each Statement is
    // declared after its Database and goes first.
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void run(std::string_view sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            // The text is copied before SQLite's own buffer is freed.
            std::string text = message ? message : sqlite3_errmsg(m_db);
            sqlite3_free(message);
            throw Error(text);
        }
    }
    sqlite3* get() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
};

class Statement {
  public:
    Statement(Database& db, std::string_view sql) : m_db(db.get()) {
        if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &m_statement,
                               nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(m_db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_statement; }
    // One step; true while it gives a row.
    bool step() {
        int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw Error(sqlite3_errmsg(m_db));
        return false;
    }

  private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

void bind_row(Statement& insert, const Table& table, const nlohmann::json& row) {
    if (!row.is_object()) throw Error("a row is a JSON object");
    // An unknown key is refused, as a misspelt column would otherwise be stored as NULL unnoticed.
    for (const auto& [key, value] : row.items())
        if (std::none_of(table.columns.begin(), table.columns.end(),
                         [&](const Column& c) { return c.name == key; }))
            throw Error("no column " + key + " in " + std::string(table.name));
    // A statement that has been stepped must be reset before it takes new values. Resetting keeps
    // the old bindings, so they are cleared too, or a column left out of this row would repeat the
    // previous row's value.
    sqlite3_reset(insert.get());
    sqlite3_clear_bindings(insert.get());
    int index = 0;
    for (const Column& column : table.columns) {
        // SQLite numbers parameters from 1. Counting before the skip below keeps later columns in
        // their places.
        ++index;
        auto found = row.find(std::string(column.name));
        if (found == row.end() || found->is_null()) continue;
        if (column.kind == Kind::text) {
            if (!found->is_string())
                throw Error("a text column takes a string", std::string(column.name));
            const std::string& text = found->get_ref<const std::string&>();
            sqlite3_bind_text(insert.get(), index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        } else {
            // 5 is accepted, but 5.0 is refused because it parses as a floating-point number.
            if (!found->is_number_integer())
                throw Error("a whole-number column takes a whole number", std::string(column.name));
            sqlite3_bind_int64(insert.get(), index, found->get<sqlite3_int64>());
        }
    }
}

} // namespace

void load_table(std::string_view host_path, std::string_view table_name, std::istream& lines) {
    const Table& table = table_named(table_name);
    Database db(host_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.run(table.create);
    // Takes the write lock at once, so a lock conflict shows before any row is touched. The table
    // was created before this point and stays even if the load is rolled back.
    db.run("BEGIN IMMEDIATE");
    try {
        db.run("DELETE FROM " + std::string(table.name));
        Statement insert(db, table.insert);
        std::string line;
        std::size_t number = 0;
        while (std::getline(lines, line)) {
            // Blank lines are counted too, so the number in an error matches the input.
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            try {
                refuse_deep_nesting(line);
                nlohmann::json row = nlohmann::json::parse(line);
                bind_row(insert, table, row);
                insert.step();
            } catch (const nlohmann::json::exception& e) {
                throw Error(e.what(), {}, number);
            } catch (const Error& e) {
                throw e.at_line(number);
            }
        }
        db.run("COMMIT");
    } catch (...) {
        // Calls SQLite directly because run would throw if the rollback failed, and that error
        // would replace the original one.
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void dump_table(std::string_view host_path, std::string_view table_name, std::ostream& out) {
    const Table& table = table_named(table_name);
    // Without the create flag, a missing file is an error and is not made as an empty database.
    Database db(host_path, SQLITE_OPEN_READONLY);
    Statement select(db, table.select);
    while (select.step()) {
        // The ordered type keeps keys in the order they are added, whereas the plain one would
        // sort them by name.
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        int index = 0;
        for (const Column& column : table.columns) {
            const std::string key(column.name);
            // Result columns count from 0, unlike parameters. A value stored as anything but NULL
            // or an integer comes out as a string.
            switch (sqlite3_column_type(select.get(), index)) {
            case SQLITE_NULL: row[key] = nullptr; break;
            case SQLITE_INTEGER: row[key] = sqlite3_column_int64(select.get(), index); break;
            default:
                row[key] = std::string(
                    reinterpret_cast<const char*>(sqlite3_column_text(select.get(), index)),
                    static_cast<std::size_t>(sqlite3_column_bytes(select.get(), index)));
            }
            ++index;
        }
        out << row.dump() << '\n';
    }
}

} // namespace vuro::hostdata
