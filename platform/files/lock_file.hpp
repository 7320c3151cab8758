// The companion lock file of an indexed or relative data file (NAME.lck). Byte 0 is the open
// lock: shared while a handle has the file open, exclusive while it is opened for output or
// deleted. Byte N (N >= 1) is the lock of one record. The locks are open-file-description
// locks: they belong to this handle, conflict with every other handle (in this process or
// another) and vanish when the handle closes or its process dies.
//
// The file's first eight bytes, mapped shared, count the changes made under record locks
// (REWRITE, DELETE). A locking READ that finds a record before it can lock it need not fetch
// it again when the count did not move in between: no writer finished meanwhile.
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

    // The change count; 0 always when the file could not be mapped (then every change looks
    // possible, see changed_since).
    std::uint64_t changes() const;
    bool counts_changes() const { return m_counter != nullptr; }
    bool changed_since(std::uint64_t count) const { return !m_counter || changes() != count; }
    // Called before a change is committed, while its record lock is held.
    void count_change();

private:
    enum class Kind : std::uint8_t { none, shared, exclusive };
    Result set(std::uint64_t slot, Kind kind);
    bool map_counter();
    int m_fd = -1;
    std::uint64_t* m_counter = nullptr;
};

// The lock slot of an indexed record: its prime key hashed into [1, 2^62].
std::uint64_t lock_slot_of_key(std::string_view prime_key);

}  // namespace vuro::files
