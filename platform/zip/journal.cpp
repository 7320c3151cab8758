#include "platform/zip/journal.hpp"

#include "platform/posix/process_files.hpp"
#include "platform/posix/write_all.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace vuro::zip {

namespace {

constexpr std::string_view k_prefix = ".setup-";

// The process number in a name ".setup-PID-N" + `suffix`; 0 when the name is not of that form.
pid_t pid_in_name(std::string_view name, std::string_view suffix) {
    if (name.size() <= k_prefix.size() + suffix.size() || !name.starts_with(k_prefix) ||
        !name.ends_with(suffix))
        return 0;
    name = name.substr(k_prefix.size(), name.size() - k_prefix.size() - suffix.size());
    std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size())
        return 0;
    if (dash > 9)
        return 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9'))
            return 0;
    long long pid = std::stoll(std::string(name.substr(0, dash)));
    return pid > 0 && pid < (1ll << 31) ? static_cast<pid_t>(pid) : 0;
}

// A journal of this process's number is a dead process's: recovery runs before any staging.
bool process_is_gone(pid_t pid) {
    return pid == ::getpid() || posix::process_gone(pid);
}

// A path below the folder: names that are neither empty, "." nor "..".
bool plain_below(const std::string& path) {
    Components names = split_path(path);
    if (names.empty())
        return false;
    for (const std::string& name : names)
        if (name.empty() || name == "." || name == "..")
            return false;
    return true;
}

// A record is its step's letter alone or followed by a tab and its fields: a line that a cut
// write left short, with the next record appended to it, is not taken for one.
std::optional<JournalRecord> parse(const std::string& line) {
    if (line.empty() || (line.size() > 1 && line[1] != '\t'))
        return std::nullopt;
    JournalRecord record{static_cast<Step>(line[0]), {}, {}};
    std::string rest = line.size() > 2 ? line.substr(2) : "";
    if (std::size_t tab = rest.find('\t'); tab != std::string::npos) {
        record.temporary = rest.substr(tab + 1);
        rest.resize(tab);
    }
    record.path = rest;
    switch (record.step) {
    case Step::done:
    case Step::rolled_back:
        return record;
    case Step::made_destination:
        return !rest.empty() && rest.size() < 4 &&
                       rest.find_first_not_of("0123456789") == std::string::npos
                   ? std::optional(record)
                   : std::nullopt;
    case Step::kept:
        if (!plain_below(record.temporary))
            return std::nullopt;
        [[fallthrough]];
    case Step::placed:
        if (!record.temporary.empty() && !plain_below(record.temporary))
            return std::nullopt;
        [[fallthrough]];
    case Step::made_folder:
    case Step::temporary:
        return plain_below(record.path) ? std::optional(record) : std::nullopt;
    }
    return std::nullopt;
}

// The records of a journal that another process wrote, when it is a plain file of this user's;
// a record that is not understood is dropped, and a temporary that does not carry the
// journal's process number is never removed.
std::optional<std::vector<JournalRecord>> read_journal(int folder, const std::string& name,
                                                       pid_t pid) {
    Fd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return std::nullopt;
    std::string text;
    char piece[4096];
    for (ssize_t got; (got = ::read(fd.get(), piece, sizeof piece)) > 0;)
        text.append(piece, static_cast<std::size_t>(got));
    std::vector<JournalRecord> records;
    std::size_t at = 0;
    std::string own = std::string(k_prefix) + std::to_string(pid) + "-";
    auto own_temporary = [&](const std::string& path) {
        std::string last = split_path(path).back();
        return last.starts_with(own) && pid_in_name(last, ".tmp") == pid;
    };
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break; // a record cut short by the kill
        std::optional<JournalRecord> record = parse(text.substr(at, end - at));
        at = end + 1;
        if (!record)
            continue;
        if (record->step == Step::temporary && !own_temporary(record->path))
            continue;
        if (record->step == Step::kept && !own_temporary(record->temporary))
            continue;
        if (record->step == Step::placed && !record->temporary.empty() &&
            !own_temporary(record->temporary))
            record->temporary.clear(); // counted as done, as before the temporary was noted
        records.push_back(std::move(*record));
    }
    return records;
}

} // namespace

Fd open_below(int root, const Components& components, std::size_t count) {
    Fd current(::dup(root));
    for (std::size_t i = 0; i < count && current.get() >= 0; ++i)
        current.reset(::openat(current.get(), components[i].c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return current;
}

std::vector<std::string> entry_names(int folder) {
    std::vector<std::string> names;
    const int listed = ::dup(folder); // closedir closes it
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!listing) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

void remove_made_folders(const std::filesystem::path& folder, std::size_t levels) {
    std::filesystem::path made = folder.lexically_normal();
    if (!made.has_filename())
        made = made.parent_path();
    for (; levels > 0 && ::rmdir(made.c_str()) == 0; --levels)
        made = made.parent_path();
}

Components split_path(const std::string& path) {
    Components out;
    std::size_t at = 0;
    while (true) {
        std::size_t end = path.find('/', at);
        out.push_back(path.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return out;
        at = end + 1;
    }
}

std::string join_path(const Components& components, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += (i ? "/" : "") + components[i];
    return out;
}

std::string temporary_name(std::uint64_t counter) {
    return std::string(k_prefix) + std::to_string(::getpid()) + "-" + std::to_string(counter) +
           ".tmp";
}

Journal::Journal(int folder, const std::filesystem::path& path, std::uint64_t& counter) {
    // A journal left for a later start keeps its name.
    do {
        m_name = std::string(k_prefix) + std::to_string(::getpid()) + "-" +
                 std::to_string(++counter) + ".journal";
        m_fd.reset(::openat(folder, m_name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
    } while (m_fd.get() < 0 && errno == EEXIST);
    if (m_fd.get() < 0)
        throw std::runtime_error((path / m_name).string() +
                                 ": cannot be written: " + std::strerror(errno));
}

void Journal::note(JournalRecord record, int refused) {
    std::string line(1, static_cast<char>(record.step));
    if (!record.path.empty())
        line += "\t" + record.path;
    if (!record.temporary.empty())
        line += "\t" + record.temporary;
    if (line.find('\n') != std::string::npos ||
        std::count(line.begin(), line.end(), '\t') > (record.temporary.empty() ? 1 : 2))
        throw std::runtime_error(record.path + ": a name holds a tab or a line break");
    line += '\n';
    // Kept first: undoing a step that was not done changes nothing, and a done record that may
    // have reached the disk is one that a roll back must take back first.
    m_records.push_back(std::move(record));
    // A target is replaced only once the records that undo it are on the disk, and the kept
    // files go only once the record that the install stands is.
    const Step step = m_records.back().step;
    const bool synced = step == Step::placed || step == Step::done || step == Step::rolled_back;
    if (refused != 0)
        errno = refused;
    if (refused != 0 || !posix::write_all(m_fd.get(), line) || (synced && ::fsync(m_fd.get()) != 0))
        throw std::runtime_error(m_name + ": cannot be written: " + std::strerror(errno));
}

void Journal::remove(int folder) noexcept {
    if (m_fd.get() < 0)
        return;
    m_fd.reset(-1);
    ::unlinkat(folder, m_name.c_str(), 0);
}

bool stands(const std::vector<JournalRecord>& records) {
    bool out = false;
    for (const JournalRecord& record : records)
        if (record.step == Step::done || record.step == Step::rolled_back)
            out = record.step == Step::done;
    return out;
}

std::vector<std::string> undo(int folder, const std::filesystem::path& path,
                              const std::vector<JournalRecord>& records,
                              bool install_stands) noexcept {
    std::vector<std::string> not_undone;
    try {
        std::map<std::string, std::string> kept;
        for (const JournalRecord& record : records)
            if (record.step == Step::kept)
                kept.emplace(record.path, split_path(record.temporary).back());
        std::set<std::string> put_back;
        std::set<std::string> still_kept; // the files of targets that could not be put back
        for (auto it = records.rbegin(); !install_stands && it != records.rend(); ++it) {
            if (it->step != Step::placed || put_back.count(it->path))
                continue;
            Components names = split_path(it->path);
            // A step undone before (by a roll back that did not finish) finds nothing to do.
            Fd parent = open_below(folder, names, names.size() - 1);
            // A replacement is done once its temporary has gone (the rename is atomic).
            struct stat info;
            if (parent.get() >= 0 && !it->temporary.empty() &&
                ::fstatat(parent.get(), split_path(it->temporary).back().c_str(), &info,
                          AT_SYMLINK_NOFOLLOW) == 0)
                continue;
            put_back.insert(it->path);
            auto old = kept.find(it->path);
            bool ok = false;
            if (parent.get() < 0)
                ok = errno == ENOENT && old == kept.end();
            else if (old != kept.end())
                ok = ::renameat(parent.get(), old->second.c_str(), parent.get(),
                                names.back().c_str()) == 0 ||
                     errno == ENOENT;
            else
                ok = ::unlinkat(parent.get(), names.back().c_str(), 0) == 0 || errno == ENOENT;
            if (!ok) {
                not_undone.push_back((path / it->path).string());
                if (old != kept.end())
                    still_kept.insert(join_path(names, names.size() - 1) +
                                      (names.size() > 1 ? "/" : "") + old->second);
            }
        }
        for (const JournalRecord& record : records) {
            if (record.step != Step::temporary || still_kept.count(record.path))
                continue;
            Components names = split_path(record.path);
            Fd parent = open_below(folder, names, names.size() - 1);
            if (parent.get() >= 0)
                ::unlinkat(parent.get(), names.back().c_str(), 0);
        }
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (it->step != Step::made_folder || install_stands)
                continue;
            Components names = split_path(it->path);
            Fd parent = open_below(folder, names, names.size() - 1);
            if (parent.get() >= 0)
                ::unlinkat(parent.get(), names.back().c_str(), AT_REMOVEDIR);
        }
    } catch (...) {
        not_undone.push_back(path.string());
    }
    return not_undone;
}

std::vector<std::string>
recover_abandoned(const std::vector<std::filesystem::path>& folders) noexcept {
    struct Found {
        const std::filesystem::path* folder;
        std::shared_ptr<Fd> fd;
        std::string name;
        pid_t pid;
        std::vector<JournalRecord> records;
    };
    std::vector<Found> journals;
    std::set<pid_t> standing;
    std::set<std::pair<dev_t, ino_t>> seen; // a folder named twice is read once
    for (const std::filesystem::path& folder : folders) {
        auto fd = std::make_shared<Fd>(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat info;
        if (fd->get() < 0 || ::fstat(fd->get(), &info) != 0 ||
            !seen.insert({info.st_dev, info.st_ino}).second)
            continue;
        for (const std::string& name : entry_names(fd->get())) {
            pid_t pid = pid_in_name(name, ".journal");
            if (!pid || !process_is_gone(pid))
                continue;
            std::optional<std::vector<JournalRecord>> records = read_journal(fd->get(), name, pid);
            if (!records)
                continue;
            if (stands(*records))
                standing.insert(pid);
            journals.push_back({&folder, fd, name, pid, std::move(*records)});
        }
    }
    std::vector<std::string> not_undone;
    for (const Found& journal : journals) {
        const int fd = journal.fd->get();
        std::vector<std::string> left =
            undo(fd, *journal.folder, journal.records, standing.count(journal.pid) > 0);
        if (!left.empty()) { // kept for the next start to try again
            not_undone.insert(not_undone.end(), left.begin(), left.end());
            continue;
        }
        ::unlinkat(fd, journal.name.c_str(), 0);
        if (standing.count(journal.pid))
            continue; // the folders made stay with the install
        for (const JournalRecord& record : journal.records)
            if (record.step == Step::made_destination)
                remove_made_folders(*journal.folder, std::stoul(record.path));
    }
    return not_undone;
}

} // namespace vuro::zip
