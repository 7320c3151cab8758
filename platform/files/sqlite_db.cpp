#include "platform/files/sqlite_db.hpp"

#include <sqlite3.h>

#include <utility>

namespace vuro::files::sqlite {

namespace {
// Long enough to ride out another process's commit or checkpoint, short enough that a file
// held by a stuck process comes back as "9A" instead of hanging the program.
constexpr int k_busy_timeout_ms = 3000;
} // namespace

FileStatus status_of(int result_code) {
    switch (result_code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return status::file_locked;
    case SQLITE_FULL:
        return status::boundary;
    case SQLITE_CONSTRAINT:
        return status::duplicate_key;
    default:
        return status::permanent_error;
    }
}

bool is_foreign(int result_code) {
    return (result_code & 0xff) == SQLITE_NOTADB;
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}
Statement::Statement(Statement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}
Statement& Statement::operator=(Statement&& other) noexcept {
    std::swap(m_stmt, other.m_stmt);
    return *this;
}

Connection::~Connection() {
    close();
}
Connection::Connection(Connection&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}
Connection& Connection::operator=(Connection&& other) noexcept {
    std::swap(m_db, other.m_db);
    return *this;
}

int Connection::open(const std::filesystem::path& path, bool create, bool exclusive) {
    close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        close();
        return rc;
    }
    sqlite3_busy_timeout(m_db, k_busy_timeout_ms);
    // Set before the first read, the exclusive mode keeps the WAL index in this process's
    // memory: no shared-memory locks around each statement.
    if (exclusive && (rc = exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) {
        close();
        return rc;
    }
    // Reading the journal mode is the first touch of the file: it tells a foreign or damaged
    // file at once. The mode itself is set when the file is created. A checkpoint (which syncs)
    // every 10,000 pages of journal instead of 1,000: a run that changes tens of thousands of
    // records syncs a tenth as often, and a page changed again and again is copied back once.
    if (rc = exec("PRAGMA synchronous=NORMAL; PRAGMA mmap_size=268435456; "
                  "PRAGMA wal_autocheckpoint=10000; PRAGMA journal_mode;");
        rc != SQLITE_OK)
        close();
    return rc;
}

void Connection::close() {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool Connection::read_only() const {
    return sqlite3_db_readonly(m_db, "main") == 1;
}

int Connection::exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

int Connection::prepare(std::string_view sql, Statement& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out = Statement(stmt);
    return rc;
}

int Connection::sync() {
    // Under WAL a commit is in the database once its frames are synced in the WAL; what a
    // checkpoint copied into the database file was synced by the checkpoint.
    sqlite3_file* journal = nullptr;
    if (int rc = sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
        rc != SQLITE_OK)
        return rc;
    if (journal == nullptr || journal->pMethods == nullptr)
        return SQLITE_OK;
    return journal->pMethods->xSync(journal, SQLITE_SYNC_NORMAL);
}

std::int64_t Connection::changes() const {
    return sqlite3_changes64(m_db);
}
std::int64_t Connection::last_insert_rowid() const {
    return sqlite3_last_insert_rowid(m_db);
}
std::string Connection::error_message() const {
    return m_db ? sqlite3_errmsg(m_db) : "no database";
}

Run::~Run() {
    reset();
}

void Run::reset() {
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_stmt = nullptr;
}

Run& Run::bind(int index, std::string_view blob) {
    sqlite3_bind_blob(m_stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    return *this;
}

Run& Run::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Run& Run::bind_text(int index, std::string_view text) {
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

Run& Run::bind_null(int index) {
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

int Run::step() {
    return sqlite3_step(m_stmt);
}

std::string_view Run::blob(int column) const {
    const void* data = sqlite3_column_blob(m_stmt, column);
    int size = sqlite3_column_bytes(m_stmt, column);
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

std::int64_t Run::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool Run::is_null(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool Run::is_integer(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER;
}

} // namespace vuro::files::sqlite
