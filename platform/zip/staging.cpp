/*
 * Installs files so that a failure at any stage can be undone. A destination gets an open
 * descriptor and a journal; stage_file keeps the old file and writes the new one beside it under a
 * temporary name, and commit renames that over the target. After the last commit, stand notes in
 * every destination that the install holds, and finish then drops the kept files and the journals.
 * Until finish, roll_back, which the destructor also runs, puts things back from the journals'
 * records. Folders, temporaries and replacements are noted before they are made.
 */
#include "platform/zip/staging.hpp"

#include "platform/files/file.hpp"
#include "platform/posix/write_all.hpp"
#include "records/letter_case.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace vuro::zip {

namespace {

// The error number is an argument so that a caller can save errno before cleanup that may
// overwrite it.
[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int error) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(error));
}

std::filesystem::path joined(const std::filesystem::path& root, const Components& components,
                             std::size_t count) {
    std::filesystem::path out = root;
    for (std::size_t i = 0; i < count; ++i)
        out /= components[i];
    return out;
}

// lstat does not follow a link, so a symbolic link to a folder is no match in the lookup of
// open_folder, which could not open it with O_NOFOLLOW anyway.
bool is_real_folder(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Components with(Components names, const std::string& last) {
    names.push_back(last);
    return names;
}

// Copies the open file `from` into the new file `to` with its mode, flushed.
bool copy_file(int from, int to, mode_t mode) {
    char piece[64 * 1024];
    // The loop is entered on -1 too, so that a read error returns false and is not taken for the
    // end of the file.
    for (ssize_t got; (got = ::read(from, piece, sizeof piece)) != 0;) {
        if (got < 0 ||
            !posix::write_all(to, std::string_view(piece, static_cast<std::size_t>(got))))
            return false;
    }
    // The mask drops the file type bits of st_mode: 0100755 becomes 0755. fchmod is not subject to
    // the umask, so the copy gets exactly the old file's permissions.
    return ::fchmod(to, mode & 07777) == 0 && ::fsync(to) == 0;
}

} // namespace

// Only finish and roll_back set m_finished, so an exception that destroys the object before either
// has run undoes the install.
Staging::~Staging() {
    if (!m_finished)
        roll_back();
}

// Returns the index by which the other methods name this destination.
std::size_t Staging::destination(const std::filesystem::path& folder) {
    std::string text = std::filesystem::absolute(folder).lexically_normal().string();
    // With a final slash, the parent_path of "/opt/app/" would be "/opt/app", the same folder
    // again, and the walk upwards would count it twice.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    std::filesystem::path absolute = text;
    std::vector<std::filesystem::path> missing;
    // Collects the missing folders, deepest first: with only /opt there, /opt/a/b gives {/opt/a/b,
    // /opt/a}. The loop that makes them therefore runs backwards. stat follows links, so the
    // destination itself may be reached through one, unlike the folders below it.
    for (std::filesystem::path at = absolute; !at.empty() && at != at.root_path();
         at = at.parent_path()) {
        struct stat info;
        if (::stat(at.c_str(), &info) == 0)
            break;
        missing.push_back(at);
    }
    std::size_t made = 0;
    auto remove_made = [&] {
        for (std::size_t i = 0; i < made; ++i)
            ::rmdir(missing[i].c_str());
    };
    for (auto it = missing.rbegin(); it != missing.rend(); ++it, ++made) {
        if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
            int error = errno;
            remove_made();
            fail(*it, "the folder cannot be made", error);
        }
    }
    Fd fd(::open(absolute.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        int error = errno;
        remove_made();
        fail(absolute, "the folder cannot be opened", error);
    }
    try {
        Journal journal(fd.get(), absolute, m_counter);
        if (made > 0)
            journal.note({Step::made_destination, std::to_string(made), {}});
        m_destinations.push_back({absolute, std::move(fd), std::move(journal), made});
    } catch (...) {
        remove_made();
        throw;
    }
    return m_destinations.size() - 1;
}

std::filesystem::path Staging::destination_path(std::size_t destination) const {
    return m_destinations.at(destination).path;
}

// Walks down one name at a time, trying the exact name, then one that differs only in case, and
// then making the folder if `make` is set. `found` receives the names as they are on the disk:
// asked for Data/maps where "data" exists, it holds {data, maps}. Later paths must be built from
// `found`, since the journal's paths are opened exactly as written.
Fd Staging::open_folder(std::size_t destination, const Components& folder, bool make,
                        Components& found) {
    Destination& root = m_destinations.at(destination);
    found.clear();
    // A duplicate, because current.reset closes the descriptor it held and the destination's own
    // must stay open.
    Fd current(::dup(root.fd.get()));
    if (current.get() < 0)
        fail(root.path, "the folder cannot be opened", errno);
    constexpr int k_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    for (const std::string& wanted : folder) {
        std::string name = wanted;
        int next = ::openat(current.get(), name.c_str(), k_flags);
        if (next < 0 && errno == ENOENT) {
            std::filesystem::path here = joined(root.path, found, found.size());
            if (std::optional<std::string> other =
                    files::entry_ignoring_case(here, name, is_real_folder)) {
                name = *other;
                next = ::openat(current.get(), name.c_str(), k_flags);
            } else if (make) {
                // Noted first, so a process killed right after mkdirat leaves no folder unknown to
                // the journal.
                root.journal.note(
                    {Step::made_folder, join_path(with(found, name), found.size() + 1), {}});
                if (::mkdirat(current.get(), name.c_str(), 0755) != 0 && errno != EEXIST)
                    fail(here / name, "the folder cannot be made", errno);
                next = ::openat(current.get(), name.c_str(), k_flags);
            } else {
                // The lookup may have changed errno, which the error report below reads.
                errno = ENOENT;
            }
        }
        found.push_back(name);
        if (next < 0) {
            int error = errno;
            std::filesystem::path path = joined(root.path, found, found.size());
            if (error == ELOOP || error == ENOTDIR)
                throw std::runtime_error(path.string() +
                                         ": is not a folder (a file or a symbolic link is there)");
            fail(path, "the folder cannot be opened", error);
        }
        current.reset(next);
    }
    return current;
}

void Staging::make_folder(std::size_t destination, const Components& folder) {
    Components found;
    open_folder(destination, folder, true, found);
}

// Gives the name under which a file is to be replaced: the exact one, else one on the disk that
// differs only in case, else one already staged, else the name as asked for.
std::string Staging::found_name(std::size_t destination, int folder, const Components& found,
                                const std::string& name) const {
    struct stat info;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return name;
    std::filesystem::path here = joined(m_destinations[destination].path, found, found.size());
    if (std::optional<std::string> other = files::entry_ignoring_case(here, name))
        return *other;
    // A staged file is on the disk only under its temporary name until commit. Without this
    // search, "README" and then "readme" would end as two files. The size is compared first so
    // that std::equal cannot read past the end of the staged target.
    for (const StagedFile& staged : m_files)
        if (staged.destination == destination && staged.target.size() == found.size() + 1 &&
            std::equal(found.begin(), found.end(), staged.target.begin()) &&
            records::same_ignoring_case(staged.target.back(), name))
            return staged.target.back();
    return name;
}

// Notes the name but does not create the file; the caller does so after the record is written.
std::string Staging::new_temporary(std::size_t destination, int folder, const Components& found) {
    std::string temporary;
    struct stat info;
    do // one that a journal left for a later start keeps its name
        temporary = temporary_name(++m_counter);
    while (::fstatat(folder, temporary.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0);
    m_destinations[destination].journal.note(
        {Step::temporary, join_path(with(found, temporary), found.size() + 1), {}});
    return temporary;
}

void Staging::keep(std::size_t destination, int folder, const Components& found,
                   const std::string& name) {
    std::filesystem::path path =
        joined(m_destinations[destination].path, with(found, name), found.size() + 1);
    std::string kept = new_temporary(destination, folder, found);
    // The hard link is a second name for the old file, so the later rename over the target leaves
    // its contents and attributes in place under the kept name. Where no link can be made, a copy
    // is written instead.
    if (::linkat(folder, name.c_str(), folder, kept.c_str(), 0) != 0) {
        Fd from(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;
        if (from.get() < 0 || ::fstat(from.get(), &info) != 0)
            fail(path, "cannot be kept to be put back", errno);
        Fd to(::openat(folder, kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0600));
        if (to.get() < 0 || !copy_file(from.get(), to.get(), info.st_mode))
            fail(path, "cannot be kept to be put back", errno);
    }
    // Noted only once the link or the copy is complete. A failure before this leaves just the
    // temporary record, so undo deletes a partial copy and never moves it over the target.
    m_destinations[destination].journal.note({Step::kept,
                                              join_path(with(found, name), found.size() + 1),
                                              join_path(with(found, kept), found.size() + 1)});
}

// `target` must have at least one component. The result is the index that commit and target_path
// take.
std::size_t Staging::stage_file(std::size_t destination, const Components& target, bool executable,
                                const Producer& produce) {
    Components found;
    Fd folder = open_folder(destination, Components(target.begin(), target.end() - 1), true, found);
    std::string name = found_name(destination, folder.get(), found, target.back());
    Components resolved = with(found, name);
    std::filesystem::path target_path =
        joined(m_destinations[destination].path, resolved, resolved.size());
    struct stat info;
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(info.st_mode))
            throw std::runtime_error(target_path.string() + ": a folder of that name is there");
        // The first staging of a target has already dealt with its old file. After its commit the
        // target holds a new file, and keeping that one would make undo restore it where there was
        // nothing before.
        bool kept_already = false;
        for (const StagedFile& staged : m_files)
            kept_already =
                kept_already || (staged.destination == destination && staged.target == resolved);
        if (!kept_already)
            keep(destination, folder.get(), found, name);
    }

    std::string temporary = new_temporary(destination, folder.get(), found);
    Fd file(::openat(folder.get(), temporary.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0)
        fail(target_path, "cannot be written", errno);
    m_files.push_back({destination, resolved, temporary});
    produce([&](std::string_view bytes) {
        if (!posix::write_all(file.get(), bytes))
            fail(target_path, "cannot be written", errno);
    });
    // The file was made with 0600 and gets its final mode only when complete. Its data is flushed
    // here, so that the rename in commit does not put a name on contents that are not yet written.
    if (::fchmod(file.get(), executable ? 0755 : 0644) != 0 || ::fsync(file.get()) != 0)
        fail(target_path, "cannot be written", errno);
    // close can still report a failed write on some file systems. release takes the descriptor out
    // of `file`, so its destructor does not close it a second time.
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
    Destination& root = m_destinations[staged.destination];
    Fd folder = open_below(root.fd.get(), staged.target, staged.target.size() - 1);
    if (folder.get() < 0)
        fail(target_path(file), "cannot be put in place", errno);
    const int refused = before(Change::replace);
    ::fsync(folder.get()); // the kept file's link is on the disk before the target is replaced
    Components temporary(staged.target.begin(), staged.target.end() - 1);
    temporary.push_back(staged.temporary);
    root.journal.note({Step::placed, join_path(staged.target, staged.target.size()),
                       join_path(temporary, temporary.size())});
    // A nonzero `refused` stands for a rename that failed. The placed record is already written,
    // but the temporary is still there, and by that undo knows the target was not replaced and
    // leaves it alone.
    if (refused != 0 || ::renameat(folder.get(), staged.temporary.c_str(), folder.get(),
                                   staged.target.back().c_str()) != 0)
        fail(target_path(file), "cannot be put in place", refused != 0 ? refused : errno);
    // remove_files reads this to spare the files just put in place.
    staged.committed = true;
    ::fsync(folder.get());
}

// Call this only when every file is committed: recovery takes one done record as valid for all
// destinations of the process. If a note fails midway, roll_back takes back those already made.
void Staging::stand() {
    for (Destination& destination : m_destinations) {
        const int refused = before(Change::stand);
        destination.journal.note({Step::done, {}, {}}, refused);
    }
}

// Does not check that stand has succeeded. Passing true makes undo remove only the temporaries,
// the kept old files among them, so nothing can be put back afterwards.
void Staging::finish() noexcept {
    for (Destination& destination : m_destinations) {
        undo(destination.fd.get(), destination.path, destination.journal.records(), true);
        destination.journal.remove(destination.fd.get());
    }
    m_finished = true;
}

std::vector<std::string> Staging::roll_back() noexcept {
    std::vector<std::string> not_undone;
    // Every done record is taken back before anything is undone: a cut in between must not
    // leave a journal that says the install stands beside a destination already undone.
    for (Destination& destination : m_destinations) {
        // A done record whose write failed is also among the records, since note stores it before
        // writing, and so it is taken back too.
        if (!stands(destination.journal.records()))
            continue;
        try {
            const int refused = before(Change::take_back);
            destination.journal.note({Step::rolled_back, {}, {}}, refused);
        } catch (...) {
            // Nothing has been undone at this point, so every destination is reported.
            for (const Destination& each : m_destinations)
                not_undone.push_back(each.path.string());
            break;
        }
    }
    if (!not_undone.empty()) {
        m_files.clear();
        m_destinations.clear(); // closes the journals, which stay
        m_finished = true;
        return not_undone;
    }
    // Last destination first: if /a/b was made and then /a/b/c below it, c must go before b can be
    // empty.
    for (auto it = m_destinations.rbegin(); it != m_destinations.rend(); ++it) {
        std::vector<std::string> left = undo(it->fd.get(), it->path, it->journal.records(), false);
        not_undone.insert(not_undone.end(), left.begin(), left.end());
        if (!left.empty())
            continue; // the journal stays: the next start of setup tries again
        // The journal lies in the destination folder, and rmdir removes only an empty one, so it
        // has to go first.
        it->journal.remove(it->fd.get());
        remove_made_folders(it->path, it->made_levels);
    }
    m_files.clear();
    m_destinations.clear();
    m_finished = true;
    return not_undone;
}

// Removes the files in one folder whose names `match` accepts and returns the paths that could not
// be removed. The listing also holds the journal and the temporaries, so `match` must not accept
// their names.
std::vector<std::string> Staging::remove_files(std::size_t destination, const Components& folder,
                                               const std::function<bool(std::string_view)>& match) {
    std::vector<std::string> not_removed;
    Components found;
    Fd fd;
    try {
        fd = open_folder(destination, folder, false, found);
    } catch (const std::exception&) {
        return not_removed; // no such folder: nothing to remove
    }
    for (const std::string& name : entry_names(fd.get())) {
        if (!match(name))
            continue;
        Components path = with(found, name);
        // A file that this install has just put in place may match as well and must stay.
        bool replaced = false;
        for (const StagedFile& staged : m_files)
            replaced = replaced || (staged.committed && staged.destination == destination &&
                                    staged.target == path);
        struct stat info;
        // The entry itself is examined, not what a link points to: a symbolic link to a folder is
        // unlinked, while a real folder is passed over.
        if (replaced || ::fstatat(fd.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(info.st_mode))
            continue;
        if (::unlinkat(fd.get(), name.c_str(), 0) != 0)
            not_removed.push_back(
                joined(m_destinations[destination].path, path, path.size()).string());
    }
    return not_removed;
}

} // namespace vuro::zip
