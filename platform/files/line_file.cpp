/*
 * Reads, appends and replaces text lines through one descriptor and a read-ahead buffer.
 * LineFile::open turns the mode into flags, turns away what is not a regular file and hands the
 * descriptor to the object, which owns it from then on. Reads take lines out of m_buffer, which
 * fill() tops up with pread at explicit offsets, so the descriptor's own position plays no part. A
 * successful read leaves the line's file offsets in m_last, which rewrite() needs and uses up. A
 * file offset is m_base plus an index into m_buffer, so the two must change together.
 */
#include "platform/files/line_file.hpp"

#include "platform/files/file_system.hpp"
#include "platform/posix/write_all.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vuro::files {

namespace {

constexpr std::size_t k_read_ahead = 64 * 1024;

// Output and extend open with O_CREAT, where ENOENT points to the path, such as a missing folder,
// so they keep the general status.
FileStatus open_error(int error, OpenMode mode) {
    if (error == ENOENT && (mode == OpenMode::input || mode == OpenMode::io))
        return status::file_missing;
    return status_of_error(error);
}

// A write takes the status of a full disk; other failures are "30".
FileStatus write_error(int error) {
    const FileStatus status = status_of_error(error);
    return status == status::boundary ? status : status::permanent_error;
}

// "AB" and two spaces finds index 1 and keeps 2 characters; a record of spaces alone becomes
// empty, which write() turns into a bare LF. The result views the record's own bytes and is valid
// only as long as they are.
std::string_view without_trailing_spaces(std::span<const char> record) {
    std::string_view text(record.data(), record.size());
    std::size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

} // namespace

std::unique_ptr<File::Impl> LineFile::open(const std::filesystem::path& path,
                                           std::size_t record_length, OpenMode mode,
                                           bool follow_links, FileStatus& status) {
    // Taken before the open, since O_CREAT would hide that this call made the file.
    bool existed = file_present(path);
    int flags = O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
    switch (mode) {
    case OpenMode::input:
        flags |= O_RDONLY;
        break;
    case OpenMode::io:
        flags |= O_RDWR;
        break;
    case OpenMode::output:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case OpenMode::extend:
        // Extend needs read access too, for the check of the last byte below.
        flags |= O_RDWR | O_CREAT | O_APPEND;
        break;
    }
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        status = open_error(errno, mode);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        status = status::permanent_error;
        return nullptr;
    }
    // LF is the default, so an empty file or another mode gets no extra LF before its first
    // record.
    char last = '\n';
    if (mode == OpenMode::extend && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) {
        ::close(fd);
        status = status::permanent_error;
        return nullptr;
    }
    // A rewrite goes through a temporary copy; those of killed processes go first.
    if (mode == OpenMode::io)
        remove_dead_temporaries(path);
    status = mode == OpenMode::extend && !existed ? status::ok_created : status::ok;
    return std::make_unique<LineFile>(mode, path, fd, record_length, last != '\n');
}

LineFile::LineFile(OpenMode mode, std::filesystem::path path, int fd, std::size_t record_length,
                   bool ends_without_newline)
    : Impl(mode), m_path(std::move(path)), m_fd(fd), m_record_length(record_length),
      m_pending_newline(ends_without_newline) {}

LineFile::~LineFile() {
    close();
}

FileStatus LineFile::close() {
    if (m_fd < 0)
        return status::ok;
    int rc = ::close(m_fd);
    // Cleared even when the close fails, so that a later call, such as the destructor's, does not
    // close a number that may by then belong to another file.
    m_fd = -1;
    return rc == 0 ? status::ok : status::permanent_error;
}

FileStatus LineFile::sync() {
    if (mode() == OpenMode::input || ::fsync(m_fd) == 0)
        return status::ok;
    return write_error(errno);
}

LineFile::Fill LineFile::fill() {
    // With m_begin 65000 and m_end 65536, 536 unread bytes move to the front and m_base grows by
    // 65000.
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_base += m_begin;
        m_end -= m_begin;
        m_begin = 0;
    }
    // The first call makes 64 KB; a line that fills it without an LF makes 128 KB. There is always
    // room left, so a pread of 0 bytes means the end of the file and not a full buffer.
    if (m_buffer.size() - m_end < k_read_ahead / 2)
        m_buffer.resize(m_buffer.size() + k_read_ahead);
    for (;;) {
        ssize_t got = ::pread(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end,
                              static_cast<off_t>(m_base + m_end));
        if (got > 0) {
            m_end += static_cast<std::size_t>(got);
            return Fill::more;
        }
        if (got == 0)
            return Fill::end;
        if (errno != EINTR)
            return Fill::failed;
    }
}

FileStatus LineFile::read_sequential(Direction direction, std::span<char> record, Lock) {
    // Forgotten first, so that a read that fails or meets the end leaves no line for rewrite() to
    // replace.
    m_last.reset();
    if (direction == Direction::previous)
        return status::not_open_input;
    if (m_at_end)
        return status::no_next_record;
    // The search for LF goes on from here after a fill(), so the start of a long line is not
    // searched again.
    std::size_t scanned = m_begin;
    const char* newline = nullptr;
    for (;;) {
        if (m_end > scanned)
            newline = static_cast<const char*>(
                std::memchr(m_buffer.data() + scanned, '\n', m_end - scanned));
        if (newline)
            break;
        scanned = m_end - m_begin; // fill() moves the unread bytes to the front
        Fill filled = fill();
        if (filled == Fill::failed)
            return status::permanent_error;
        if (filled == Fill::end)
            break;
    }
    if (!newline && m_begin == m_end) {
        m_at_end = true;
        return status::end_of_file;
    }
    std::size_t line_end = newline ? static_cast<std::size_t>(newline - m_buffer.data()) : m_end;
    std::size_t text_end = line_end;
    // A CR before the LF, or as the last byte of a file without a final LF, counts as terminator
    // and not as text.
    if (text_end > m_begin && m_buffer[text_end - 1] == '\r')
        --text_end;
    std::size_t length = std::min(text_end - m_begin, record.size());
    std::memcpy(record.data(), m_buffer.data() + m_begin, length);
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(length), record.end(), ' ');
    std::size_t next = newline ? line_end + 1 : line_end;
    // With m_base 100 and m_begin 10, "abc" with CR LF gives 110, 113 and 115. The offsets cover
    // the whole line even when the record was too short for it, so a rewrite replaces all of it.
    m_last = Line{m_base + m_begin, m_base + text_end, m_base + next};
    m_begin = next;
    return status::ok;
}

FileStatus LineFile::write(std::span<const char> record, std::uint64_t) {
    m_out.clear();
    if (m_pending_newline)
        m_out += '\n';
    m_out += without_trailing_spaces(record);
    m_out += '\n';
    if (!posix::write_all(m_fd, m_out))
        return write_error(errno);
    // Cleared only after success, so a failed write leaves the LF still owed.
    m_pending_newline = false;
    return status::ok;
}

// UINT64_MAX as `to` means up to the end of the file. With any other bound, meeting the end early
// is a failure, as the copy would lack bytes.
bool LineFile::copy_range(int out, std::uint64_t from, std::uint64_t to) const {
    char chunk[k_read_ahead];
    while (to == UINT64_MAX || from < to) {
        std::size_t want =
            to == UINT64_MAX ? sizeof chunk : std::min<std::uint64_t>(sizeof chunk, to - from);
        ssize_t got = ::pread(m_fd, chunk, want, static_cast<off_t>(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return to == UINT64_MAX;
        if (!posix::write_all(out, {chunk, static_cast<std::size_t>(got)}))
            return false;
        from += static_cast<std::uint64_t>(got);
    }
    return true;
}

FileStatus LineFile::rewrite(std::span<const char> record, std::uint64_t) {
    if (!m_last)
        return status::no_current_record;
    FileStatus replaced = replace_line(without_trailing_spaces(record));
    m_last.reset();
    return replaced;
}

FileStatus LineFile::replace_line(std::string_view text) {
    const Line line = *m_last;
    // Holds 0 to 2 bytes taken from the old file, so CR LF stays CR LF and a last line without LF
    // stays without.
    std::string terminator(line.end - line.text_end, '\0');
    if (!terminator.empty() &&
        ::pread(m_fd, terminator.data(), terminator.size(), static_cast<off_t>(line.text_end)) !=
            static_cast<ssize_t>(terminator.size()))
        return status::permanent_error;
    std::filesystem::path temporary = temporary_beside(m_path);
    remove_if_present(temporary);
    int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0)
        return write_error(errno);
    struct stat st {};
    // The umask may have cut the mode given to open, so the old file's permission bits are set
    // again.
    if (::fstat(m_fd, &st) == 0)
        ::fchmod(out, st.st_mode & 07777);
    // The new file is the old head, the new text, the old terminator and the old tail, synced
    // before the rename puts it in place.
    bool written = copy_range(out, 0, line.start) && posix::write_all(out, text) &&
                   posix::write_all(out, terminator) && copy_range(out, line.end, UINT64_MAX) &&
                   ::fsync(out) == 0;
    int error = errno;
    written = ::close(out) == 0 && written;
    if (!written || !rename_durably(temporary, m_path)) {
        remove_if_present(temporary);
        return write_error(written ? errno : error);
    }
    // m_fd still refers to the replaced file, so the new one is opened by its name.
    int fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return status::permanent_error;
    ::close(m_fd);
    m_fd = fd;
    // Go on reading after the new line.
    m_base = line.start + text.size() + terminator.size();
    // The buffer holds bytes of the old file. For a line at 10 to 15 ending in CR LF and a new
    // text of 5 bytes, reading goes on at 17.
    m_begin = m_end = 0;
    return status::ok;
}

} // namespace vuro::files
