// A power-cut model, linked into a test build of a program: every write to a file that is not
// yet synced is kept undoable, and a cut drops them all, as the power failing drops what the
// disk had not been told to keep. The data files and journals (SQLite) are reached through a
// wrapper around SQLite's default file system that it makes the default; the program's own
// writers of line files and PDFs through the system calls that open a file for writing and
// sync it. Names (a file made, renamed, linked or deleted) are kept at once, in order, as a
// journaling file system keeps them; only contents wait for a sync.
//
// Nothing happens unless the environment asks for it:
//   VURO_POWER_CUT=sync:N    the power fails at the Nth sync, before it is made
//   VURO_POWER_CUT=write:N   the power fails at the Nth write of a data file, before it
//   VURO_POWER_CUT=exit      the power fails as the program exits (its files still open)
//   VURO_POWER_CUT_SEED=S    a cut keeps, of each data file, the writes not yet synced up to
//                            a point chosen at random (the disk wrote some back on its own)
//   VURO_POWER_CUT_COUNT=F   the syncs and data-file writes that the run made, written to F
//                            at its end ("syncs N writes M")
// A cut puts the files as the disk holds them and ends the process with SIGKILL.
#undef _FORTIFY_SOURCE

#include <sqlite3.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using OpenAtCall = int (*)(int, const char*, int, ...);
using SyncCall = int (*)(int);

template <class Call> Call real(const char* name) {
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

struct Settings {
    bool active = false;
    bool at_sync = false;
    long cut_at = 0; // 0: no cut
    long seed = -1;  // -1: a cut drops every write not synced
    std::string count_file;
};

// What a write or truncation replaced: the bytes that stood there and the file's size before.
struct Undo {
    sqlite3_int64 offset;
    std::string old_bytes;
    sqlite3_int64 size_before;
};

// A file of the program's own writers: a handle kept open to it and its content on the disk.
struct OwnFile {
    int fd;
    std::string on_disk;
};

struct Model {
    Model()
        : openat(real<OpenAtCall>("openat")), fsync(real<SyncCall>("fsync")),
          fdatasync(real<SyncCall>("fdatasync")) {}

    Settings settings;
    long syncs = 0;
    long writes = 0;
    std::map<std::string, std::vector<Undo>> unsynced; // data files by path
    std::map<std::pair<dev_t, ino_t>, OwnFile> own;
    OpenAtCall openat;
    SyncCall fsync;
    SyncCall fdatasync;

    int open(const char* path, int flags, mode_t mode = 0) const {
        return openat(AT_FDCWD, path, flags, mode);
    }
};

Model& model() {
    static Model m;
    return m;
}

// Set while SQLite's own file system works: its opens and syncs are the wrapper's business.
thread_local int t_inside_sqlite = 0;
struct InsideSqlite {
    InsideSqlite() { ++t_inside_sqlite; }
    ~InsideSqlite() { --t_inside_sqlite; }
};

std::string content_of(int fd) {
    std::string text;
    char chunk[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got <= 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
}

void put_content(int fd, const std::string& text) {
    if (content_of(fd) == text)
        return;
    if (::ftruncate(fd, 0) != 0)
        return;
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t put =
            ::pwrite(fd, text.data() + at, text.size() - at, static_cast<off_t>(at));
        if (put <= 0)
            return;
        at += static_cast<std::size_t>(put);
    }
}

// The power fails: each data file back to what its last sync left (or a random part of its
// writes since kept, with a seed), each own file back to its content on the disk.
[[noreturn]] void cut() {
    Model& m = model();
    std::mt19937 random(static_cast<unsigned>(m.settings.seed));
    for (auto& [path, undos] : m.unsynced) {
        std::size_t kept = 0;
        if (m.settings.seed >= 0)
            kept = std::uniform_int_distribution<std::size_t>(0, undos.size())(random);
        const int fd = m.open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        for (std::size_t i = undos.size(); i > kept; --i) {
            const Undo& undo = undos[i - 1];
            if (!undo.old_bytes.empty() &&
                ::pwrite(fd, undo.old_bytes.data(), undo.old_bytes.size(), undo.offset) < 0)
                break;
            if (::ftruncate(fd, undo.size_before) != 0)
                break;
        }
        ::close(fd);
    }
    for (auto& [key, file] : m.own)
        put_content(file.fd, file.on_disk);
    ::raise(SIGKILL);
    std::_Exit(137);
}

void count_sync() {
    Model& m = model();
    ++m.syncs;
    if (m.settings.at_sync && m.syncs == m.settings.cut_at)
        cut();
}

void count_write() {
    Model& m = model();
    ++m.writes;
    if (!m.settings.at_sync && m.writes == m.settings.cut_at)
        cut();
}

// --- The program's own writers: a file opened for writing is followed from then on. --------

void follow_own_file(const char* path, int fd, const std::string* before) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    Model& m = model();
    const std::pair key{st.st_dev, st.st_ino};
    if (m.own.contains(key))
        return;
    const int kept = m.open(path, O_RDWR | O_CLOEXEC);
    if (kept < 0)
        return;
    // Until it is synced, the disk holds what it held before (nothing for a new file).
    m.own[key] = {kept, before ? *before : std::string()};
}

// The content of `path` before a writer opens it: on the disk, as every earlier run ended.
std::optional<std::string> content_before(int dir, const char* path) {
    const int fd = model().openat(dir, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text = content_of(fd);
    ::close(fd);
    return text;
}

bool follows(int flags) {
    return model().settings.active && t_inside_sqlite == 0 && (flags & (O_WRONLY | O_RDWR));
}

int opened(int dir, const char* path, int flags, mode_t mode, OpenAtCall call) {
    if (!follows(flags))
        return call(dir, path, flags, mode);
    const std::optional<std::string> before = content_before(dir, path);
    const int fd = call(dir, path, flags, mode);
    if (fd >= 0) {
        char full[64];
        std::snprintf(full, sizeof full, "/proc/self/fd/%d", fd);
        follow_own_file(full, fd, before ? &*before : nullptr);
    }
    return fd;
}

mode_t mode_of(int flags, va_list args) {
    const bool has_mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    return has_mode ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// The model is the disk: a sync is noted, not made (the run need not wait for the disk).
int synced(int fd, SyncCall call) {
    if (!model().settings.active || t_inside_sqlite > 0)
        return call(fd);
    count_sync();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    if (S_ISREG(st.st_mode))
        if (const auto found = model().own.find({st.st_dev, st.st_ino}); found != model().own.end())
            found->second.on_disk = content_of(found->second.fd);
    return 0;
}

// --- The data files: a wrapper around SQLite's default file system. --------------------------

struct CutFile {
    sqlite3_file base;
    sqlite3_file* real;
    const std::string* path; // nullptr: a file without a name, never kept
};

sqlite3_vfs* g_real_vfs = nullptr;

sqlite3_file* real_of(sqlite3_file* file) {
    return reinterpret_cast<CutFile*>(file)->real;
}

void note_undo(CutFile& file, sqlite3_int64 offset, sqlite3_int64 length) {
    if (!file.path)
        return;
    sqlite3_int64 size = 0;
    file.real->pMethods->xFileSize(file.real, &size);
    Undo undo{offset, {}, size};
    if (offset < size) {
        undo.old_bytes.resize(static_cast<std::size_t>(std::min(length, size - offset)));
        file.real->pMethods->xRead(file.real, undo.old_bytes.data(),
                                   static_cast<int>(undo.old_bytes.size()), offset);
    }
    model().unsynced[*file.path].push_back(std::move(undo));
}

int cut_close(sqlite3_file* file) {
    InsideSqlite inside;
    sqlite3_file* real = real_of(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int cut_read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xRead(real_of(file), buffer, amount, offset);
}
int cut_write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    InsideSqlite inside;
    CutFile& cut_file = *reinterpret_cast<CutFile*>(file);
    count_write();
    note_undo(cut_file, offset, amount);
    return cut_file.real->pMethods->xWrite(cut_file.real, buffer, amount, offset);
}
int cut_truncate(sqlite3_file* file, sqlite3_int64 size) {
    InsideSqlite inside;
    CutFile& cut_file = *reinterpret_cast<CutFile*>(file);
    sqlite3_int64 now = 0;
    cut_file.real->pMethods->xFileSize(cut_file.real, &now);
    if (size < now)
        note_undo(cut_file, size, now - size);
    return cut_file.real->pMethods->xTruncate(cut_file.real, size);
}
int cut_sync(sqlite3_file* file, int) {
    count_sync();
    InsideSqlite inside;
    CutFile& cut_file = *reinterpret_cast<CutFile*>(file);
    if (cut_file.path)
        model().unsynced.erase(*cut_file.path);
    return SQLITE_OK;
}
int cut_file_size(sqlite3_file* file, sqlite3_int64* size) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xFileSize(real_of(file), size);
}
int cut_lock(sqlite3_file* file, int level) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xLock(real_of(file), level);
}
int cut_unlock(sqlite3_file* file, int level) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xUnlock(real_of(file), level);
}
int cut_check_reserved(sqlite3_file* file, int* out) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xCheckReservedLock(real_of(file), out);
}
int cut_file_control(sqlite3_file* file, int op, void* arg) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xFileControl(real_of(file), op, arg);
}
int cut_sector_size(sqlite3_file* file) {
    return real_of(file)->pMethods->xSectorSize(real_of(file));
}
int cut_device(sqlite3_file* file) {
    return real_of(file)->pMethods->xDeviceCharacteristics(real_of(file));
}
int cut_shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xShmMap(real_of(file), region, size, extend, out);
}
int cut_shm_lock(sqlite3_file* file, int offset, int n, int flags) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xShmLock(real_of(file), offset, n, flags);
}
void cut_shm_barrier(sqlite3_file* file) {
    real_of(file)->pMethods->xShmBarrier(real_of(file));
}
int cut_shm_unmap(sqlite3_file* file, int delete_flag) {
    InsideSqlite inside;
    return real_of(file)->pMethods->xShmUnmap(real_of(file), delete_flag);
}

// Version 2: the shared memory of WAL, but no memory-mapped reads, which would pass by the
// writes kept.
const sqlite3_io_methods k_cut_methods = {
    2,
    cut_close,
    cut_read,
    cut_write,
    cut_truncate,
    cut_sync,
    cut_file_size,
    cut_lock,
    cut_unlock,
    cut_check_reserved,
    cut_file_control,
    cut_sector_size,
    cut_device,
    cut_shm_map,
    cut_shm_lock,
    cut_shm_barrier,
    cut_shm_unmap,
    nullptr,
    nullptr,
};

int cut_open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    InsideSqlite inside;
    CutFile& cut_file = *reinterpret_cast<CutFile*>(file);
    cut_file.base.pMethods = nullptr;
    cut_file.real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real_vfs->szOsFile));
    if (!cut_file.real)
        return SQLITE_NOMEM;
    std::memset(cut_file.real, 0, static_cast<std::size_t>(g_real_vfs->szOsFile));
    const int rc = g_real_vfs->xOpen(g_real_vfs, name, cut_file.real, flags, out_flags);
    if (rc != SQLITE_OK || !cut_file.real->pMethods) {
        if (cut_file.real->pMethods)
            cut_file.real->pMethods->xClose(cut_file.real);
        sqlite3_free(cut_file.real);
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    static std::map<std::string, std::string> names; // stable strings for every path seen
    cut_file.path = nullptr;
    if (name) {
        const std::string path(name);
        cut_file.path = &names.try_emplace(path, path).first->second;
    }
    cut_file.base.pMethods = &k_cut_methods;
    return SQLITE_OK;
}

int cut_delete(sqlite3_vfs*, const char* name, int sync_dir) {
    InsideSqlite inside;
    model().unsynced.erase(name);
    return g_real_vfs->xDelete(g_real_vfs, name, sync_dir);
}
int cut_access(sqlite3_vfs*, const char* name, int flags, int* out) {
    InsideSqlite inside;
    return g_real_vfs->xAccess(g_real_vfs, name, flags, out);
}
int cut_full_path(sqlite3_vfs*, const char* name, int size, char* out) {
    InsideSqlite inside;
    return g_real_vfs->xFullPathname(g_real_vfs, name, size, out);
}
void* cut_dl_open(sqlite3_vfs*, const char* name) {
    return g_real_vfs->xDlOpen(g_real_vfs, name);
}
void cut_dl_error(sqlite3_vfs*, int size, char* out) {
    g_real_vfs->xDlError(g_real_vfs, size, out);
}
void (*cut_dl_sym(sqlite3_vfs*, void* handle, const char* name))(void) {
    return g_real_vfs->xDlSym(g_real_vfs, handle, name);
}
void cut_dl_close(sqlite3_vfs*, void* handle) {
    g_real_vfs->xDlClose(g_real_vfs, handle);
}
int cut_randomness(sqlite3_vfs*, int size, char* out) {
    return g_real_vfs->xRandomness(g_real_vfs, size, out);
}
int cut_sleep(sqlite3_vfs*, int micros) {
    return g_real_vfs->xSleep(g_real_vfs, micros);
}
int cut_current_time(sqlite3_vfs*, double* out) {
    return g_real_vfs->xCurrentTime(g_real_vfs, out);
}
int cut_last_error(sqlite3_vfs*, int size, char* out) {
    return g_real_vfs->xGetLastError(g_real_vfs, size, out);
}
int cut_current_time_64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real_vfs->xCurrentTimeInt64(g_real_vfs, out);
}

sqlite3_vfs g_cut_vfs = {
    2,
    0,
    0,
    nullptr,
    "power-cut",
    nullptr,
    cut_open,
    cut_delete,
    cut_access,
    cut_full_path,
    cut_dl_open,
    cut_dl_error,
    cut_dl_sym,
    cut_dl_close,
    cut_randomness,
    cut_sleep,
    cut_current_time,
    cut_last_error,
    cut_current_time_64,
    nullptr,
    nullptr,
    nullptr,
};

void write_counts() {
    Model& m = model();
    const int fd =
        m.open(m.settings.count_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string text =
        "syncs " + std::to_string(m.syncs) + " writes " + std::to_string(m.writes) + "\n";
    [[maybe_unused]] const ssize_t put = ::write(fd, text.data(), text.size());
    ::close(fd);
}

// Reads the settings and puts the wrapper in place before the program opens a file.
[[gnu::constructor]] void start_model() {
    Model& m = model();
    const char* cut_at = std::getenv("VURO_POWER_CUT");
    const char* count_file = std::getenv("VURO_POWER_CUT_COUNT");
    if (!cut_at && !count_file)
        return;
    Settings& s = m.settings;
    s.active = true;
    if (cut_at && std::string_view(cut_at) == "exit") {
        std::atexit([] { cut(); });
    } else if (cut_at) {
        const std::string text(cut_at);
        s.at_sync = text.starts_with("sync:");
        s.cut_at = std::atol(text.substr(text.find(':') + 1).c_str());
    }
    if (const char* seed = std::getenv("VURO_POWER_CUT_SEED"))
        s.seed = std::atol(seed);
    if (count_file) {
        s.count_file = count_file;
        std::atexit(write_counts);
    }
    g_real_vfs = sqlite3_vfs_find(nullptr);
    g_cut_vfs.szOsFile = static_cast<int>(sizeof(CutFile));
    g_cut_vfs.mxPathname = g_real_vfs->mxPathname;
    sqlite3_vfs_register(&g_cut_vfs, 1);
}

} // namespace

// The system calls of the program's own writers.
extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    return opened(AT_FDCWD, path, flags, mode, model().openat);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    return opened(dir, path, flags, mode, model().openat);
}

// On 64-bit systems the 64-bit forms are the same calls.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dir, const char* path, int flags, ...) __attribute__((alias("openat")));

int fsync(int fd) {
    return synced(fd, model().fsync);
}
int fdatasync(int fd) {
    return synced(fd, model().fdatasync);
}

} // extern "C"
