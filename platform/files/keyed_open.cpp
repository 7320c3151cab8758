// Opening indexed and relative files: the open lock, creating a file, replacing one for
// OUTPUT, and checking that an existing file is the one the program declares.
#include "platform/files/file_system.hpp"
#include "platform/files/keyed_file.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <string>

namespace vuro::files {

namespace {

std::string metadata_insert_sql(const FileSpec& spec, const Schema& schema) {
    // Numbers and the key text (digits, '+', ',', 'd') only: nothing from outside the program.
    return "INSERT INTO vuro_file VALUES(" + std::to_string(schema.version()) + ", " +
           std::to_string(static_cast<int>(spec.organisation)) + ", " +
           std::to_string(spec.record_length) + ", '" + schema.keys_text() + "');";
}

int write_schema(sqlite::Connection& db, const FileSpec& spec) {
    Schema schema(spec);
    std::string sql =
        std::string(Schema::drop_sql()) + schema.create_sql() + metadata_insert_sql(spec, schema);
    return db.exec(sql.c_str());
}

// "00" when the file is a data file of this spec, or one of records of one length that a spec
// of varying records opens for input; "39" when it is another one or no data file at all; the
// SQLite error's status otherwise (damage "30", held "9A").
FileStatus check_metadata(sqlite::Connection& db, const FileSpec& spec, OpenMode mode) {
    sqlite::Statement statement;
    int rc = db.prepare(Schema::metadata_sql(), statement);
    if ((rc & 0xff) == SQLITE_ERROR || sqlite::is_foreign(rc))
        return status::attributes_conflict;
    if (rc != SQLITE_OK)
        return sqlite::status_of(rc);
    sqlite::Run run(statement);
    rc = run.step();
    if (rc == SQLITE_DONE)
        return status::attributes_conflict;
    if (rc != SQLITE_ROW)
        return sqlite::status_of(rc);
    const Schema schema(spec);
    const std::int64_t version = run.integer(0);
    const bool readable_version =
        version == schema.version() ||
        (mode == OpenMode::input && version == k_schema_version && spec.minimum_length > 0);
    bool same = readable_version && run.integer(1) == static_cast<int>(spec.organisation) &&
                run.integer(2) == static_cast<std::int64_t>(spec.record_length) &&
                run.blob(3) == schema.keys_text();
    return same ? status::ok : status::attributes_conflict;
}

// Builds an empty file of that FileSpec beside `path` and renames it into place, so that a crash
// leaves either the old file or the whole new one.
FileStatus create_new(const std::filesystem::path& path, const FileSpec& spec) {
    remove_dead_temporaries(path);
    std::filesystem::path temporary = temporary_beside(path);
    auto clean = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            remove_if_present(companion(temporary, suffix));
    };
    clean();
    sqlite::Connection db;
    int rc = db.open(temporary, true);
    // The page size is fixed once the file is in WAL mode.
    const std::string page_size = "PRAGMA page_size=" + std::to_string(Schema(spec).page_size());
    if (rc == SQLITE_OK)
        rc = db.exec(page_size.c_str());
    if (rc == SQLITE_OK)
        rc = db.exec("PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK)
        rc = db.exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK)
        rc = write_schema(db, spec);
    if (rc == SQLITE_OK)
        rc = db.exec("COMMIT");
    db.close();
    // The old file's journal files must not outlive it: they would be read into the new one.
    bool placed = rc == SQLITE_OK && remove_if_present(companion(path, "-wal")) &&
                  remove_if_present(companion(path, "-shm")) && rename_durably(temporary, path);
    if (!placed) {
        clean();
        return rc == SQLITE_OK ? status::permanent_error : sqlite::status_of(rc);
    }
    clean();
    return status::ok;
}

// OUTPUT on an existing data file of ours empties it in one transaction (its journal stays
// SQLite's business); anything else in its place is replaced by a new file.
FileStatus recreate(sqlite::Connection& db, const std::filesystem::path& path,
                    const FileSpec& spec) {
    int rc = db.open(path, false, spec.exclusive);
    if (rc == SQLITE_OK)
        rc = db.exec("BEGIN IMMEDIATE");
    if ((rc & 0xff) == SQLITE_BUSY)
        return sqlite::status_of(rc);
    sqlite::Statement probe;
    if (rc == SQLITE_OK && db.prepare(Schema::metadata_sql(), probe) == SQLITE_OK) {
        probe = {};
        rc = write_schema(db, spec);
        if (rc == SQLITE_OK)
            rc = db.exec("COMMIT");
        if (rc == SQLITE_OK)
            return status::ok;
        db.exec("ROLLBACK");
        if ((rc & 0xff) != SQLITE_CORRUPT)
            return sqlite::status_of(rc);
    }
    probe = {};
    db.close();
    FileStatus created = create_new(path, spec);
    if (!created.successful())
        return created;
    return db.open(path, false) == SQLITE_OK ? status::ok : status::permanent_error;
}

FileStatus open_lock_file(LockFile& locks, const std::filesystem::path& path, OpenMode mode) {
    const std::filesystem::path lock_path = companion(path, ".lck");
    // Each new try follows another process's deletion; a few are plenty.
    for (int attempt = 0; attempt < 16; ++attempt) {
        if (!locks.open(lock_path, true)) {
            // A file opened for input in a write-protected folder goes without the open lock.
            if (mode == OpenMode::input)
                return status::ok;
            return status_of_error(errno);
        }
        switch (locks.lock_open(mode == OpenMode::output)) {
        case LockFile::Result::acquired:
            // A deletion may have removed the lock file between its open and the lock; the
            // lock must be on the one that other handles find.
            if (locks.is_at(lock_path))
                return status::ok;
            break;
        case LockFile::Result::conflict:
            return status::file_locked;
        case LockFile::Result::failed:
            return status::permanent_error;
        }
    }
    return status::file_locked;
}

} // namespace

std::unique_ptr<File::Impl> open_keyed(const std::filesystem::path& path, const FileSpec& spec,
                                       OpenMode mode, FileStatus& status) {
    bool needs_file = mode == OpenMode::input || mode == OpenMode::io;
    status = status::file_missing;
    if (needs_file && !file_present(path))
        return nullptr;
    LockFile locks;
    if (status = open_lock_file(locks, path, mode); !status.successful())
        return nullptr;

    sqlite::Connection db;
    FileStatus opened = status::ok;
    if (mode == OpenMode::output) {
        opened = file_present(path) ? recreate(db, path, spec) : create_new(path, spec);
    } else if (!file_present(path)) {
        if (needs_file)
            return nullptr;
        // EXTEND creates a missing file, alone while it does so.
        if (locks.lock_open(true) != LockFile::Result::acquired) {
            status = status::file_locked;
            return nullptr;
        }
        bool created = !file_present(path);
        if (created)
            opened = create_new(path, spec);
        locks.lock_open(false);
        if (created && opened.successful())
            opened = status::ok_created;
    }
    if (!opened.successful()) {
        status = opened;
        return nullptr;
    }
    if (!db.get()) {
        int rc = db.open(path, false, spec.exclusive);
        if (rc != SQLITE_OK) {
            status = sqlite::is_foreign(rc) ? status::attributes_conflict : sqlite::status_of(rc);
            return nullptr;
        }
    }
    if (mode != OpenMode::input && db.read_only()) {
        status = status::open_not_permitted;
        return nullptr;
    }
    if (status = check_metadata(db, spec, mode); !status.successful())
        return nullptr;
    status = opened;
    return std::make_unique<KeyedFile>(mode, spec, std::move(db), std::move(locks));
}

} // namespace vuro::files
