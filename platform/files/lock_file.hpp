// The companion lock file of an indexed or relative data file (NAME.lck). Byte 0 is the open
// lock: shared while a handle has the file open, exclusive while it is opened for output or
// deleted. Byte N (N >= 1) is the lock of one record. The locks are open-file-description
// locks: they belong to this handle, conflict with every other handle (in this process or
// another) and vanish when the handle closes or its process dies.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vuro::files {

class LockFile {
public:
    enum class Result : std::uint8_t { acquired, conflict, failed };

    LockFile() = default;
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;

    // Opens (creating when asked) the lock file; errno tells why not.
    bool open(const std::filesystem::path& path, bool create);
    bool is_open() const { return m_fd >= 0; }
    void close();

    Result lock_open(bool exclusive) { return set(0, exclusive ? Kind::exclusive : Kind::shared); }
    Result lock_record(std::uint64_t slot) { return set(slot, Kind::exclusive); }
    void unlock_record(std::uint64_t slot) { set(slot, Kind::none); }
    // True when another handle holds the record's lock.
    bool record_locked_elsewhere(std::uint64_t slot) const;

private:
    enum class Kind : std::uint8_t { none, shared, exclusive };
    Result set(std::uint64_t slot, Kind kind);
    int m_fd = -1;
};

// The lock slot of an indexed record: its prime key hashed into [1, 2^62].
std::uint64_t lock_slot_of_key(std::string_view prime_key);

}  // namespace vuro::files
