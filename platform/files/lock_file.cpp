#include "platform/files/lock_file.hpp"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vuro::files {

namespace {

// The words of the mapped counts: word 0 is the earlier layout's count.
constexpr std::size_t k_begun = 1;
constexpr std::size_t k_ended = 2;
constexpr std::size_t k_counts_size = 3 * sizeof(std::uint64_t);

// The empty initialiser zeroes l_pid, which open-file-description locks require. A lock may lie
// past the end of the file, so a large slot does not make the file grow.
struct flock range(std::uint64_t slot, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(slot);
    lock.l_len = 1;
    return lock;
}

} // namespace

LockFile::~LockFile() {
    close();
}
LockFile::LockFile(LockFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_counts(std::exchange(other.m_counts, nullptr)) {}
LockFile& LockFile::operator=(LockFile&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    std::swap(m_counts, other.m_counts);
    return *this;
}

bool LockFile::open(const std::filesystem::path& path, bool create) {
    close();
    int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    m_fd = ::open(path.c_str(), flags, 0666);
    if (m_fd < 0)
        return false;
    if (!map_counts()) {
        int error = errno;
        close();
        errno = error;
        return false;
    }
    return true;
}

bool LockFile::map_counts() {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return false;
    // A new file gets its counts' bytes on disk before they are mapped: a mapped page that
    // the file system cannot back (a full disk) would kill the process when touched. A file
    // of the earlier layout grows by two counts of 0, which agree.
    if (st.st_size < static_cast<off_t>(k_counts_size)) {
        if (int error = ::posix_fallocate(m_fd, 0, static_cast<off_t>(k_counts_size))) {
            errno = error;
            return false;
        }
    }
    void* mapped = ::mmap(nullptr, k_counts_size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (mapped != MAP_FAILED)
        m_counts = static_cast<std::uint64_t*>(mapped);
    return true;
}

bool LockFile::is_at(const std::filesystem::path& path) const {
    struct stat opened {
    }, named{};
    return ::fstat(m_fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void LockFile::close() {
    if (m_counts)
        ::munmap(m_counts, k_counts_size);
    m_counts = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::uint64_t LockFile::changes_ended() const {
    return m_counts ? std::atomic_ref<std::uint64_t>(m_counts[k_ended]).load() : 0;
}

bool LockFile::unchanged_since(std::uint64_t ended) const {
    // Ended never passes begun, and both only grow: begun now equal to ended then leaves no
    // room for a change under way then or begun since.
    return m_counts && std::atomic_ref<std::uint64_t>(m_counts[k_begun]).load() == ended;
}

void LockFile::begin_change() {
    if (m_counts)
        std::atomic_ref<std::uint64_t>(m_counts[k_begun]).fetch_add(1);
}

void LockFile::end_change() {
    if (m_counts)
        std::atomic_ref<std::uint64_t>(m_counts[k_ended]).fetch_add(1);
}

LockFile::Result LockFile::set(std::uint64_t slot, Kind kind) {
    short type = kind == Kind::none ? F_UNLCK : kind == Kind::shared ? F_RDLCK : F_WRLCK;
    struct flock lock = range(slot, type);
    if (fcntl(m_fd, F_OFD_SETLK, &lock) == 0)
        return Result::acquired;
    return errno == EAGAIN || errno == EACCES ? Result::conflict : Result::failed;
}

// Asks whether an exclusive lock would fit, so another handle's shared lock counts too. This
// handle's own locks do not, and a failed call gives false.
bool LockFile::record_locked_elsewhere(std::uint64_t slot) const {
    struct flock lock = range(slot, F_WRLCK);
    return fcntl(m_fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

std::uint64_t lock_slot_of_key(std::string_view prime_key) {
    // FNV-1a, then a final mix; the same in every process and build.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : prime_key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    // Keeping 62 bits and adding 1 avoids slot 0, the open lock, and fits a signed 64-bit offset.
    // Different keys can share a slot and then exclude each other.
    return (hash & ((1ULL << 62) - 1)) + 1;
}

} // namespace vuro::files
