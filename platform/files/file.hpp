// The file handler: the host's indexed, relative and line-sequential data files.
//
// Indexed and relative files are SQLite databases (one per host file, under the host file's
// name); each operation commits on its own, so other processes see it at once. Line-sequential
// files are plain text lines. Every operation returns its two-byte status and also keeps it in
// status(). A failed READ leaves the record area as it was.
//
// An operation that the open mode does not allow, or that the organisation lacks, gives the
// status of its class: READ and START "47", WRITE "48", REWRITE and DELETE "49", CLOSE and
// UNLOCK of a closed file "42". A record area that is not one record long gives "44", and so
// do a key index or key length that the file does not have. An existing file that is not a data
// file of this spec (other organisation, record length or keys, or no data file at all) gives
// "39" at OPEN; damage that SQLite finds gives "30"; a file held busy by another process
// past a few seconds gives "9A".
//
// Record locks: on a file opened I-O, a READ (without no-lock) locks that record until the next
// operation on the same handle, REWRITE, DELETE, UNLOCK or CLOSE. A record locked by another
// process gives "9D" and changes nothing. Locks are open-file-description locks on a companion
// lock file, so a process that dies frees them.
//
// Reading a record again: a handle that holds a record it read earlier can lock it again
// without fetching it when no other handle's change of a record was under way when it read the
// record or began since (reread), which spares a scan that first sums records and then rewrites
// them a second read of each. A record that a locking READ or reread gives is always the one
// stored.
#pragma once

#include "platform/files/status.hpp"
#include "records/field.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::files {

enum class OpenMode : std::uint8_t { input, output, io, extend };
enum class Lock : std::uint8_t { automatic, none }; // READ, READ WITH NO LOCK
enum class StartOp : std::uint8_t { equal, greater, not_less, less, not_greater };

// What a file is: its organisation, record length and keys (prime first, for indexed files).
struct FileSpec {
    records::Organisation organisation = records::Organisation::indexed;
    std::size_t record_length = 0;
    std::vector<records::KeySpec> keys;
    // Line sequential only: false opens the file only when its name is not a symbolic link
    // ("37" otherwise), for files whose name comes from outside the program.
    bool follow_links = true;
    // Indexed and relative only: true for a file that one handle at a time has open (its users
    // keep each other away by a lock of their own). Its operations then skip the shared-memory
    // locks that let handles work on a file side by side; while it is open, another handle's
    // OPEN gives "9A".
    bool exclusive = false;
    // Indexed only: when not 0, records vary in length from this up to record_length. WRITE
    // and REWRITE store a record area of any length in that range as it is; READ fills the
    // record area (record_length long) with the record and blanks after it. Keys lie in the
    // shortest record. A file of records of one length (one written before its records
    // varied) opens for input as well.
    std::size_t minimum_length = 0;

    static FileSpec of(const records::Layout& layout);
    static FileSpec line_sequential(std::size_t record_length);
    // A record length; for indexed files at least one key, each inside the record (the
    // shortest one), the prime key without duplicates. OPEN gives "39" for a `FileSpec` that
    // is not valid.
    bool valid() const;
    // Whether a record of `length` bytes is one of this file's.
    bool holds(std::size_t length) const {
        return length == record_length ||
               (minimum_length > 0 && length >= minimum_length && length < record_length);
    }
};

// Maps a host path ("12\VENDOR.DAT", "\VURO2000\MSIGNED\") to this system's path: "\" becomes
// "/"; a relative path stays relative to the working folder. Where the exact name does not
// exist, an existing entry that differs only in letter case is used, as the host's file system
// ignored case.
std::filesystem::path os_path(std::string_view host_path);

// The name of the entry of `folder` ("" for the working folder) that equals `name` but for
// letter case and that `accept` takes (any entry without it); the first in name order when
// there are several.
std::optional<std::string>
entry_ignoring_case(const std::filesystem::path& folder, std::string_view name,
                    bool (*accept)(const std::filesystem::path&) = nullptr);

// A plain file name: not empty, printable, without "\", "/", ":" and "..". A file looked for
// in a folder under such a name cannot lie outside that folder.
bool plain_file_name(std::string_view name);

// Removes the temporary copies beside a host file ("REQ.TXT.new123", with their companions)
// that processes which are gone left behind; those of live processes stay.
void remove_abandoned_temporaries(std::string_view host_path);

// Deletes a host file (and its companion files); "00", or "35" when it does not exist (then
// the companions that a deletion cut short left go, when no handle uses them).
FileStatus delete_file(std::string_view host_path);

// Puts the closed host file `source` in the place of `target` in one rename, so that a crash
// leaves either the old target or the whole new one. "00"; "35" when `source` is missing;
// "9A" while another handle has `target` open (nothing changes then).
FileStatus replace_file(std::string_view source, std::string_view target);

class File {
  public:
    File(std::string host_path, FileSpec spec);
    ~File(); // closes the file when open
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&&) noexcept;
    File& operator=(File&&) noexcept;

    const std::string& host_path() const { return m_host_path; }
    const FileSpec& spec() const { return m_spec; }
    FileStatus status() const { return m_status; }
    bool is_open() const;

    // OPEN: output creates the file anew (replacing an existing one); input and I-O need an
    // existing file ("35" otherwise); extend appends (creates a missing file, "05").
    FileStatus open(OpenMode mode);
    FileStatus close();

    // Random READ: indexed files by the key `key_index` taken from `record` (0 = prime key);
    // the record read replaces `record`. Relative files: use read_relative.
    FileStatus read(std::span<char> record, std::size_t key_index = 0, Lock lock = Lock::automatic);
    FileStatus read_relative(std::uint64_t record_number, std::span<char> record,
                             Lock lock = Lock::automatic);
    // Sequential READ in the order of the key of reference (indexed), record number (relative),
    // or file order (line sequential; a short line is padded with spaces).
    FileStatus read_next(std::span<char> record, Lock lock = Lock::automatic);
    FileStatus read_previous(std::span<char> record, Lock lock = Lock::automatic);

    // The file's change stamp as this handle sees it (indexed files), taken before a READ: it
    // moves whenever another handle ends a REWRITE or DELETE of a record; this handle's own
    // changes leave it.
    std::uint64_t change_stamp() const;
    // A locking READ by the prime key in `record` of a record that this handle read after it
    // took the change stamp `stamp`, and has not changed since. When no other handle's REWRITE
    // or DELETE was under way when the stamp was taken or began since, the record is only
    // locked: `record` is what the file holds. Otherwise it is read. Unlike READ it keeps the
    // file position and the key of reference, so a sequential READ goes on from where it was.
    FileStatus reread(std::span<char> record, std::uint64_t stamp);

    // START: positions on the key `key_index` compared on its first `key_length` bytes
    // (0 = the whole key) with the value in `record`; makes it the key of reference.
    FileStatus start(StartOp op, std::span<const char> record, std::size_t key_index = 0,
                     std::size_t key_length = 0);
    // START for relative files on a record number.
    FileStatus start_relative(StartOp op, std::uint64_t record_number);

    // WRITE: indexed by its keys ("22" on a duplicate prime key or unique alternate key);
    // relative at `record_number` (0 = the number after the last record, sequential mode);
    // line sequential appends a line without trailing spaces.
    FileStatus write(std::span<const char> record, std::uint64_t record_number = 0);
    // REWRITE: indexed the record of that prime key; relative the record `record_number`
    // (0 = the last record read); line sequential the last line read, atomically.
    FileStatus rewrite(std::span<const char> record, std::uint64_t record_number = 0);
    // DELETE: indexed the record of the prime key in `record`; relative record `record_number`
    // (0 = the last record read).
    FileStatus erase(std::span<const char> record, std::uint64_t record_number = 0);
    FileStatus unlock();
    // Puts every change made so far through any handle of this process on the disk, so that
    // a power cut keeps it (an operation alone may be lost to one). "42" when not open.
    FileStatus sync();

    // Relative number of the last record read or written (relative files).
    std::uint64_t last_record_number() const;

    class Impl;

  private:
    std::string m_host_path;
    FileSpec m_spec;
    FileStatus m_status = status::ok;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vuro::files
