// Indexed and relative files on SQLite. Each operation is one autocommit statement, so it
// commits on its own and other processes see it at once. Sequential reads re-seek from the
// key (or record number) of the last record, so records that others add or remove meanwhile
// are found or skipped as they should be.
//
// Record locks (I-O only): a locking READ keeps the record's lock slot (lock_file.hpp) until
// the next operation of the handle. A record found before its lock was taken is fetched again
// under the lock unless the lock file's counts show no change under way when the record was
// found or begun since. The change stamp is the count of changes ended less this handle's own.
#pragma once

#include "platform/files/impl.hpp"
#include "platform/files/lock_file.hpp"
#include "platform/files/schema.hpp"
#include "platform/files/sqlite_db.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vuro::files {

// Opens an indexed or relative file; `status` tells how (the handle is null unless it is
// successful). Defined in keyed_open.cpp.
std::unique_ptr<File::Impl> open_keyed(const std::filesystem::path& path, const FileSpec& spec,
                                       OpenMode mode, FileStatus& status);

class KeyedFile final : public File::Impl {
  public:
    KeyedFile(OpenMode mode, const FileSpec& spec, sqlite::Connection db, LockFile locks);
    ~KeyedFile() override;

    FileStatus close() override;
    FileStatus read_key(std::span<char> record, std::size_t key_index, Lock lock) override;
    FileStatus read_number(std::uint64_t record_number, std::span<char> record, Lock lock) override;
    FileStatus read_sequential(Direction direction, std::span<char> record, Lock lock) override;
    std::uint64_t change_stamp() const override { return m_locks.changes_ended() - m_own_changes; }
    FileStatus reread(std::span<char> record, std::uint64_t stamp) override;
    FileStatus start_key(StartOp op, std::span<const char> record, std::size_t key_index,
                         std::size_t key_length) override;
    FileStatus start_number(StartOp op, std::uint64_t record_number) override;
    FileStatus write(std::span<const char> record, std::uint64_t record_number) override;
    FileStatus rewrite(std::span<const char> record, std::uint64_t record_number) override;
    FileStatus erase(std::span<const char> record, std::uint64_t record_number) override;
    FileStatus unlock() override;
    FileStatus sync() override;
    std::uint64_t last_record_number() const override { return m_last_number; }

  private:
    class LockScope;
    enum class Change : std::uint8_t { update, remove };

    // Where a record sits in the order of a key: the key's bytes and the order number among
    // duplicates (indexed), or the record number (relative).
    struct Position {
        std::string key;
        std::int64_t number = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };
    // The file position: none after a failed READ or START ("46" on READ NEXT), before the
    // first record after OPEN, at a record found by START (read next), after a record read.
    enum class Place : std::uint8_t { none, before_first, at, after };
    struct Found {
        std::int64_t id = 0;
        std::int64_t order = 0;
        bool duplicate_follows = false;
        std::string data;
    };
    enum class Hold : std::uint8_t { held, locked_elsewhere, moved, failed };

    template <class MakeSql>
    int prepared(std::size_t slot, MakeSql make_sql, const sqlite::Statement*& out);
    int seek(std::size_t key, Compare compare, const Position& from);
    int fetch(std::size_t key, std::int64_t id);
    int take_row(sqlite::Run& run, std::size_t key);
    FileStatus find(std::size_t key, Compare compare, const Position& from, const Position* exact,
                    Lock lock, LockScope& scope);
    FileStatus find_exact(std::string_view area, std::size_t key, Lock lock, LockScope& scope);
    Hold hold_found(std::size_t key, std::uint64_t ended_before, LockScope& scope);
    FileStatus deliver(std::span<char> record);
    bool matches(std::size_t key, const Position& exact) const;
    FileStatus change(Change kind, std::span<const char> record, std::uint64_t record_number);

    bool locking(Lock lock) const { return lock == Lock::automatic && mode() == OpenMode::io; }
    // True when no other handle's change was under way when the change stamp was `stamp`, or
    // began since.
    bool unchanged_since(std::uint64_t stamp) const {
        return m_locks.unchanged_since(stamp + m_own_changes);
    }
    std::string_view key_of(std::string_view record, std::size_t key) const;
    Position position_of(std::size_t key, const Found& found) const;
    Position lowest(std::size_t key) const;
    std::uint64_t slot_of_record(std::string_view record) const;

    FileSpec m_spec;
    Schema m_schema;
    sqlite::Connection m_db;
    LockFile m_locks;
    std::vector<sqlite::Statement> m_statements;
    std::optional<std::uint64_t> m_held; // the lock slot kept from the last locking READ
    std::size_t m_reference = 0;         // key of reference
    Place m_place = Place::before_first;
    Position m_position;
    std::optional<std::int64_t> m_last_read; // relative: record number of the last READ
    std::uint64_t m_last_number = 0;
    std::uint64_t m_own_changes = 0; // changes this handle began and ended in the lock file
    Found m_found;
};

} // namespace vuro::files
