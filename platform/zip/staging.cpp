/*
 * Writes files under temporary names and later renames them over their targets, keeping a record
 * of what has to be undone. Destinations are registered first and kept open as descriptors;
 * stage_file and make_folder work below them through open_folder, which also records the folders
 * it makes. commit is called for each staged file, and keep after the last one. Whatever is still
 * recorded when the object is destroyed is removed by discard.
 */
#include "platform/zip/staging.hpp"

#include "platform/posix/write_all.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vuro::zip {

namespace {

// Marks a made folder recorded by its absolute path, as the parents of a destination are, and not
// relative to a destination.
constexpr std::size_t k_npos = static_cast<std::size_t>(-1);

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int error) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(error));
}

// Owns one descriptor and closes it on every way out, exceptions included. release hands it to the
// caller and leaves -1, which the destructor passes over.
class Fd {
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd;
};

std::filesystem::path joined(const std::filesystem::path& root, const Components& components,
                             std::size_t count) {
    std::filesystem::path out = root;
    for (std::size_t i = 0; i < count; ++i)
        out /= components[i];
    return out;
}

} // namespace

Staging::~Staging() {
    // Must come before the descriptors are closed, because discard reaches the temporaries through
    // them.
    discard();
    for (Destination& destination : m_destinations)
        if (destination.fd >= 0)
            ::close(destination.fd);
}

std::size_t Staging::destination(const std::filesystem::path& folder) {
    std::string text = std::filesystem::absolute(folder).lexically_normal().string();
    // With a trailing "/", parent_path of "/a/c/" would be "/a/c", and the same folder would be
    // listed twice.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    std::filesystem::path absolute = text;
    std::vector<std::filesystem::path> missing;
    // Climbs until a path exists. With only "/srv" there, "/srv/a/b" lists "/srv/a/b" and then
    // "/srv/a"; the loop below goes backwards to make the parent first.
    for (std::filesystem::path at = absolute; !at.empty() && at != at.root_path();
         at = at.parent_path()) {
        struct stat info;
        if (::stat(at.c_str(), &info) == 0)
            break;
        missing.push_back(at);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST)
            fail(*it, "the folder cannot be made", errno);
        m_made.push_back({k_npos, {it->string()}});
    }
    int fd = ::open(absolute.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(absolute, "the folder cannot be opened", errno);
    m_destinations.push_back({absolute, fd});
    return m_destinations.size() - 1;
}

std::filesystem::path Staging::destination_path(std::size_t destination) const {
    return m_destinations.at(destination).path;
}

// Opens the first `count` components one below the other and returns the last folder. For the
// target {"a", "b", "f.txt"} and a count of 2 that is "b"; a count of 0 gives the destination
// itself.
int Staging::open_folder(std::size_t destination, const Components& folder, std::size_t count,
                         bool make) {
    const Destination& root = m_destinations.at(destination);
    // A duplicate, since `current` closes what it holds at each step and the destination's own
    // descriptor has to stay open.
    Fd current(::dup(root.fd));
    if (current.get() < 0)
        fail(root.path, "the folder cannot be opened", errno);
    for (std::size_t i = 0; i < count; ++i) {
        const char* name = folder[i].c_str();
        int next = ::openat(current.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make) {
            // The record holds the path down to this component, so that discard can find its
            // parent again. EEXIST means that something else made the name in the meantime; the
            // second openat then decides whether it is a folder.
            if (::mkdirat(current.get(), name, 0755) == 0)
                m_made.push_back({destination, Components(folder.begin(), folder.begin() + static_cast<std::ptrdiff_t>(i) + 1)});
            else if (errno != EEXIST)
                fail(joined(root.path, folder, i + 1), "the folder cannot be made", errno);
            next = ::openat(current.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            // Saved at once, since building the path may change errno.
            int error = errno;
            std::filesystem::path path = joined(root.path, folder, i + 1);
            if (error == ELOOP || error == ENOTDIR)
                throw std::runtime_error(path.string() +
                                         ": is not a folder (a file or a symbolic link is there)");
            fail(path, "the folder cannot be opened", error);
        }
        current.reset(next);
    }
    return current.release();
}

void Staging::make_folder(std::size_t destination, const Components& folder) {
    Fd fd(open_folder(destination, folder, folder.size(), true));
}

// `target` needs at least one component: the last is the file's name, those before it are its
// folders.
std::size_t Staging::stage_file(std::size_t destination, const Components& target,
                                bool executable, const Producer& produce) {
    Fd folder(open_folder(destination, target, target.size() - 1, true));
    std::filesystem::path target_path = joined(m_destinations[destination].path, target, target.size());
    // A rename cannot replace a folder by a file, so this is refused now and not at commit. A
    // symbolic link at the target passes, and the rename replaces the link itself.
    struct stat info;
    if (::fstatat(folder.get(), target.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(info.st_mode))
        throw std::runtime_error(target_path.string() + ": a folder of that name is there");

    std::string temporary;
    int fd = -1;
    // O_EXCL refuses a name already taken, and the counter then gives the next one:
    // ".setup-4242-1.tmp", then ".setup-4242-2.tmp".
    while (fd < 0) {
        temporary = ".setup-" + std::to_string(::getpid()) + "-" + std::to_string(++m_counter) + ".tmp";
        fd = ::openat(folder.get(), temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            fail(target_path, "cannot be written", errno);
    }
    Fd file(fd);
    // Recorded before any data is written, so that discard removes the temporary if `produce`
    // throws.
    m_files.push_back({destination, target, temporary});
    produce([&](std::string_view bytes) {
        if (!posix::write_all(file.get(), bytes))
            fail(target_path, "cannot be written", errno);
    });
    // fchmod sets the mode regardless of the umask. The data is flushed before commit can rename
    // the file, so that the target's name does not come to stand for unwritten data after a crash.
    if (::fchmod(file.get(), executable ? 0755 : 0644) != 0 || ::fsync(file.get()) != 0)
        fail(target_path, "cannot be written", errno);
    // Closed by hand to see the error, which the destructor ignores; release keeps it from being
    // closed twice.
    if (::close(file.release()) != 0)
        fail(target_path, "cannot be written", errno);
    return m_files.size() - 1;
}

std::filesystem::path Staging::target_path(std::size_t file) const {
    const StagedFile& staged = m_files.at(file);
    return joined(m_destinations[staged.destination].path, staged.target, staged.target.size());
}

void Staging::commit(std::size_t file) {
    StagedFile& staged = m_files.at(file);
    Fd folder(open_folder(staged.destination, staged.target, staged.target.size() - 1, false));
    if (::renameat(folder.get(), staged.temporary.c_str(), folder.get(),
                   staged.target.back().c_str()) != 0)
        fail(target_path(file), "cannot be put in place", errno);
    // The temporary's name is gone after the rename, so discard must pass this file over.
    staged.committed = true;
    ::fsync(folder.get());
}

// Forgets only the folders; staged files not yet committed are still removed by discard.
void Staging::keep() noexcept { m_made.clear(); }

// Files go first, so that the folders made for them can be empty. open_folder may throw, and each
// failure is swallowed on its own so that the remaining entries still get their turn.
void Staging::discard() noexcept {
    for (StagedFile& staged : m_files) {
        if (staged.committed)
            continue;
        try {
            Fd folder(open_folder(staged.destination, staged.target, staged.target.size() - 1, false));
            ::unlinkat(folder.get(), staged.temporary.c_str(), 0);
        } catch (...) {
        }
        staged.committed = true; // nothing more to do for it
    }
    // Backwards, so that a folder goes before its parent. Removal fails for a folder that still
    // holds something, which therefore stays.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
        try {
            if (it->destination == k_npos) {
                ::rmdir(it->components.front().c_str());
                continue;
            }
            Fd parent(open_folder(it->destination, it->components, it->components.size() - 1, false));
            ::unlinkat(parent.get(), it->components.back().c_str(), AT_REMOVEDIR);
        } catch (...) {
        }
    }
    m_made.clear();
}

} // namespace vuro::zip
