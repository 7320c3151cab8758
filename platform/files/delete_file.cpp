#include "platform/files/file.hpp"

#include "platform/files/file_system.hpp"
#include "platform/files/lock_file.hpp"

namespace vuro::files {

namespace {

// Takes the open lock of a data file exclusively: no other handle has it open while this
// object lives. False when another handle holds it.
class ExclusiveUse {
  public:
    explicit ExclusiveUse(const std::filesystem::path& path)
        : m_lock_path(companion(path, ".lck")) {
        m_free = !m_locks.open(m_lock_path, false) ||
                 m_locks.lock_open(true) == LockFile::Result::acquired;
    }
    bool free() const { return m_free; }
    void remove_lock_file() {
        if (m_locks.is_open())
            remove_if_present(m_lock_path);
    }

  private:
    std::filesystem::path m_lock_path;
    LockFile m_locks;
    bool m_free = false;
};

// Journal files must not outlive their file: they would be read into a new one of that name.
void remove_journals(const std::filesystem::path& path) {
    remove_if_present(companion(path, "-wal"));
    remove_if_present(companion(path, "-shm"));
}

} // namespace

void remove_abandoned_temporaries(std::string_view host_path) {
    remove_dead_temporaries(os_path(host_path));
}

FileStatus delete_file(std::string_view host_path) {
    std::filesystem::path path = os_path(host_path);
    ExclusiveUse use(path);
    if (!file_present(path)) {
        // A deletion that a kill cut short left the companions; no handle uses them.
        if (use.free()) {
            remove_journals(path);
            use.remove_lock_file();
        }
        return status::file_missing;
    }
    if (!use.free())
        return status::file_locked;
    if (!remove_if_present(path))
        return status::open_not_permitted;
    remove_journals(path);
    use.remove_lock_file();
    return status::ok;
}

FileStatus replace_file(std::string_view source, std::string_view target) {
    std::filesystem::path from = os_path(source);
    std::filesystem::path to = os_path(target);
    if (!file_present(from))
        return status::file_missing;
    ExclusiveUse use(to);
    if (!use.free())
        return status::file_locked;
    remove_journals(to);
    if (!rename_durably(from, to))
        return status::open_not_permitted;
    remove_journals(from);
    remove_if_present(companion(from, ".lck"));
    return status::ok;
}

} // namespace vuro::files
