// A thin RAII layer over the SQLite C interface for the data files: one connection per open
// file, statements prepared once and kept, a scoped run that binds, steps and resets.
#pragma once

#include "platform/files/status.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vuro::files::sqlite {

// The status of a failed SQLite call: busy past the timeout "9A", disk full "24", a unique
// index violated "22", anything else "30".
FileStatus status_of(int result_code);
// True for the codes that say the file is no SQLite database at all.
bool is_foreign(int result_code);

class Statement {
  public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

  private:
    friend class Connection;
    explicit Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    sqlite3_stmt* m_stmt = nullptr;
};

class Connection {
  public:
    Connection() = default;
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;

    // Opens read-write (read-only where the file is write protected), with the busy timeout
    // and synchronous=NORMAL under the WAL journal; `exclusive` holds the file for this
    // connection from its first read until it closes. Returns the SQLite result code.
    int open(const std::filesystem::path& path, bool create, bool exclusive = false);
    void close();
    bool read_only() const;

    int exec(const char* sql);
    // Prepares a statement that is kept for the connection's life; 0 on success.
    int prepare(std::string_view sql, Statement& out);
    // Syncs the journal (the WAL) to the disk: every transaction committed so far is then kept
    // by a power cut, which synchronous=NORMAL alone does not promise. Returns the result code.
    int sync();
    std::int64_t changes() const;
    std::int64_t last_insert_rowid() const;
    // The text of the last failure on this connection.
    std::string error_message() const;
    sqlite3* get() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
};

// One execution of a prepared statement; resets it when done, so that an autocommit
// transaction ends with the operation.
class Run {
  public:
    explicit Run(const Statement& statement) : m_stmt(statement.get()) {}
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    Run& bind(int index, std::string_view blob);
    Run& bind(int index, std::int64_t value);
    // Text is bound as TEXT (compared and read as text by other SQLite clients), not as a blob.
    Run& bind_text(int index, std::string_view text);
    Run& bind_null(int index);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // The column's bytes; for a text value its UTF-8 bytes.
    std::string_view blob(int column) const;
    std::int64_t integer(int column) const;
    bool is_null(int column) const;
    bool is_integer(int column) const;
    void reset();

  private:
    sqlite3_stmt* m_stmt;
};

} // namespace vuro::files::sqlite
