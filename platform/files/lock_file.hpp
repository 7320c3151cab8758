// The companion lock file of an indexed or relative data file (NAME.lck). Byte 0 is the open
// lock: shared while a handle has the file open, exclusive while it is opened for output or
// deleted. Byte N (N >= 1) is the lock of one record. The locks are open-file-description
// locks: they belong to this handle, conflict with every other handle (in this process or
// another) and vanish when the handle closes or its process dies.
//
// Two counts of the changes made under record locks (REWRITE, DELETE), mapped shared from the
// file's bytes 8 to 23: those begun (counted before their commit) and those ended (counted
// after it, whether it was made or not). A record read at any time after the ended count was
// taken is the one stored when the begun count, taken later, still equals it: then every
// change begun by then had ended before the read (see unchanged_since). A writer that dies
// between the two counts leaves them apart for good, and the records of that file are always
// read again. Bytes 0 to 7 held a single count of an earlier layout and are left alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vuro::files {

class LockFile {
  public:
    enum class Result : std::uint8_t { acquired, conflict, failed };

    LockFile() = default;
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;

    // Opens (creating when asked) the lock file and maps its change count; errno tells why not
    // (ENOSPC: a new lock file found no room for its count).
    bool open(const std::filesystem::path& path, bool create);
    bool is_open() const { return m_fd >= 0; }
    // True when `path` still names the file this handle opened (no one removed it since).
    bool is_at(const std::filesystem::path& path) const;
    void close();

    Result lock_open(bool exclusive) { return set(0, exclusive ? Kind::exclusive : Kind::shared); }
    Result lock_record(std::uint64_t slot) { return set(slot, Kind::exclusive); }
    void unlock_record(std::uint64_t slot) { set(slot, Kind::none); }
    // True when another handle holds the record's lock.
    bool record_locked_elsewhere(std::uint64_t slot) const;

    // The changes ended; 0 when the counts could not be mapped.
    std::uint64_t changes_ended() const;
    // True when the begun count is `ended`, a value of changes_ended() (plus the changes that
    // the caller made itself since): no change was under way then or began since. Never true
    // when the counts could not be mapped.
    bool unchanged_since(std::uint64_t ended) const;
    // Called around a change, while its record lock is held: begin_change before its commit,
    // end_change once the commit is made or has failed.
    void begin_change();
    void end_change();

  private:
    enum class Kind : std::uint8_t { none, shared, exclusive };
    Result set(std::uint64_t slot, Kind kind);
    bool map_counts();
    int m_fd = -1;
    std::uint64_t* m_counts = nullptr; // [1] begun, [2] ended
};

// The lock slot of an indexed record: its prime key hashed into [1, 2^62].
std::uint64_t lock_slot_of_key(std::string_view prime_key);

} // namespace vuro::files
