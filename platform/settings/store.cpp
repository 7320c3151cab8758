/*
 * Keeps settings in one text file per hive and holds nothing in memory between calls. Each lookup
 * loads and parses the whole file without a lock, relying on the rename in replace_file to show it
 * one complete version. Each change goes through modify, which locks, loads, edits and replaces
 * the file, so it builds on the latest text that any other writer using the lock left.
 */
#include "platform/settings/store.hpp"

#include "platform/posix/write_all.hpp"
#include "platform/settings/hive_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vuro::settings {

namespace {

[[noreturn]] void throw_errno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// An unset or empty HOME falls back to the user's entry in the password database, and then to the
// current folder.
std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return ".";
}

// A hive file that does not exist yet reads as an empty hive: lookups find nothing and the first
// write starts from no keys.
HiveText load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return HiveText::parse({});
    std::ostringstream text;
    text << in.rdbuf();
    return HiveText::parse(text.str());
}

// An exclusive lock on the hive's companion lock file for one read-modify-write.
class WriteLock {
  public:
    explicit WriteLock(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (m_fd < 0)
            throw_errno("cannot open " + path.string());
        // Blocks until the other holder is done; a wait interrupted by a signal is taken up again.
        while (::flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR)
                throw_errno("cannot lock " + path.string());
    }
    // Closing the descriptor drops the lock. The lock file itself stays for the next writer.
    ~WriteLock() { ::close(m_fd); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

  private:
    int m_fd;
};

// Replaces `path` by `text`: written to a temporary file, flushed to disk and renamed over it.
void replace_file(const std::filesystem::path& path, std::string_view text) {
    // The temporary file lies beside the hive because a rename cannot cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    // The rename carries this mode over to the hive file, which is how the hive stays readable by
    // its owner only.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw_errno("cannot create " + temporary.string());
    try {
        if (!posix::write_all(fd, text))
            throw_errno("cannot write " + temporary.string());
        // The data must be on disk before the rename; otherwise a crash could leave the hive's
        // name on an incomplete file.
        if (::fsync(fd) != 0)
            throw_errno("cannot flush " + temporary.string());
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, because the unlink may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(error, std::generic_category(), "cannot replace " + path.string());
    }
    // Flushing the folder makes the rename itself last through a crash. The new text is already in
    // place here, so a failure is not reported.
    if (int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The lock needs a file of its own: replace_file puts a new file under the hive's name, so a lock
// on the hive would stay with the old one.
std::filesystem::path lock_path_of(const std::filesystem::path& hive) {
    std::filesystem::path path = hive;
    path += ".lock";
    return path;
}

// The folder must exist before the lock file can be opened, and the lock must be held before the
// load, or two writers could start from the same text and the later one would drop the earlier
// one's change. When `change` throws, the hive file is left as it was.
void modify(const Store& store, Hive hive, const std::function<void(HiveText&)>& change) {
    std::filesystem::create_directories(store.folder());
    std::filesystem::path path = store.hive_path(hive);
    WriteLock lock(lock_path_of(path));
    HiveText text = load(path);
    change(text);
    replace_file(path, text.format());
}

} // namespace

Store::Store(std::filesystem::path folder) : m_folder(std::move(folder)) {}

Store Store::from_environment() {
    if (const char* folder = std::getenv("VURO_SETTINGS"); folder && *folder)
        return Store(folder);
    return Store(home_folder() / ".config" / "vuro" / "settings");
}

std::filesystem::path Store::hive_path(Hive hive) const {
    return m_folder / (hive == Hive::current_user ? "HKCU.reg" : "HKLM.reg");
}

bool Store::key_exists(Hive hive, std::string_view key) const {
    return load(hive_path(hive)).has_key(key);
}

std::optional<Value> Store::read(Hive hive, std::string_view key, std::string_view name) const {
    HiveText text = load(hive_path(hive));
    const Value* value = text.find(key, name);
    // `value` points into the local `text`, so it is copied out before that goes away.
    return value ? std::optional<Value>(*value) : std::nullopt;
}

Query Store::query(Hive hive, std::string_view key, std::string_view name,
                   std::size_t capacity) const {
    HiveText text = load(hive_path(hive));
    Query out;
    // The key is tested by itself so that a missing key can be told from a missing value. The type
    // is filled in even when the value turns out too long.
    if (!text.has_key(key))
        return out;
    const Value* value = text.find(key, name);
    if (!value) {
        out.result = QueryResult::value_missing;
        return out;
    }
    out.type = value->type;
    std::string data;
    if (value->type == ValueType::number) {
        // The number 10 becomes the bytes 0A 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            data += static_cast<char>((value->number >> shift) & 0xFF);
    } else {
        // The NUL counts towards the capacity: "VURO" takes 5 bytes, so a capacity of 4 gives
        // too_long.
        data = value->text + '\0';
    }
    if (data.size() > capacity) {
        out.result = QueryResult::too_long;
        return out;
    }
    out.result = QueryResult::ok;
    out.size = static_cast<std::uint32_t>(data.size());
    out.data = std::move(data);
    return out;
}

void Store::write(Hive hive, std::string_view key, std::string_view name, const Value& value) {
    modify(*this, hive, [&](HiveText& text) { text.set(key, name, value); });
}

void Store::write(Hive hive, std::span<const Setting> settings) {
    // All settings go into one text in memory, so a throw on a later one leaves the file without
    // the earlier ones too.
    modify(*this, hive, [&](HiveText& text) {
        for (const Setting& setting : settings)
            text.set(setting.key, setting.name, setting.value);
    });
}

void Store::check_writable(Hive hive) const {
    std::filesystem::path folder = m_folder;
    // Climbs to the nearest folder that exists, since that is where create_directories would have
    // to begin.
    while (::access(folder.c_str(), F_OK) != 0 && folder.has_parent_path() &&
           folder != folder.parent_path())
        folder = folder.parent_path(); // the folder would be made below this one
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw_errno("cannot write in " + folder.string());
    // A folder that does not exist yet holds neither a lock nor a hive file to test.
    if (folder != m_folder)
        return;
    std::filesystem::path path = hive_path(hive);
    std::filesystem::path lock = lock_path_of(path);
    // Opened without O_CREAT so that the check creates nothing; a missing lock file is fine, as
    // the folder was just found writable.
    if (int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC); fd >= 0)
        ::close(fd);
    else if (errno != ENOENT)
        throw_errno("cannot open " + lock.string());
    struct stat info;
    // The hive's own permissions do not matter, because a rename needs rights on the folder; but a
    // file cannot be renamed over a directory.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        throw std::system_error(EISDIR, std::generic_category(), "cannot replace " + path.string());
}

void Store::create_key(Hive hive, std::string_view key) {
    modify(*this, hive, [&](HiveText& text) { text.add_key(key); });
}

} // namespace vuro::settings
