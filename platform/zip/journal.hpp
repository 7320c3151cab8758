// The journal of a staging in one destination folder: a hidden file ".setup-PID-K.journal" that
// lists each folder made, temporary written, old file kept and target replaced before it is
// done, and at the end that the install stands. The same records undo a staging, whether the
// staging itself rolls back or the next start of setup finds the journal of a process that is
// gone. Paths are below the destination, names joined by "/".
#pragma once

#include "platform/zip/folder_fd.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vuro::zip {

enum class Step : char {
    made_folder = 'F',      // `path` was made
    temporary = 'T',        // `path` is a temporary of the staging
    kept = 'K',             // the temporary `kept` holds the file that was at `path`
    placed = 'P',           // `path` is being replaced by a staged file
    made_destination = 'U', // the destination and the parents above it that were made: `path`
                            // holds their number
    done = 'D',             // the install stands: only the temporaries are left to remove
};

struct JournalRecord {
    Step step;
    std::string path;
    std::string kept; // for Step::kept
};

// The temporaries' names: ".setup-PID-N.tmp".
std::string temporary_name(std::uint64_t counter);

class Journal {
  public:
    // Creates a journal in the folder, numbered by the first `++counter` whose name is free.
    // Throws std::runtime_error.
    Journal(int folder, const std::filesystem::path& path, std::uint64_t& counter);
    Journal(Journal&&) noexcept = default;
    Journal& operator=(Journal&&) noexcept = default;

    // Appends the record; a path holding a tab or a line break is refused (std::runtime_error).
    void note(JournalRecord record);
    const std::vector<JournalRecord>& records() const { return m_records; }
    // Removes the journal's file.
    void remove(int folder) noexcept;

  private:
    Fd m_fd;
    std::string m_name;
    std::vector<JournalRecord> m_records;
};

// Undoes the records in the folder: unless the install stands, each replaced target gets back
// the file kept for it or, when there was none, is removed; then every temporary is removed and
// every folder made that is empty again; the file kept for a target that could not be put back
// stays. Returns the paths that could not be put back.
std::vector<std::string> undo(int folder, const std::filesystem::path& path,
                              const std::vector<JournalRecord>& records) noexcept;

// Undoes, in the folder, the staging of every setup process that is gone and left its journal
// there; another process's journal whose process still runs is left alone, and so is a journal
// that could not be undone in full, for a later start. Returns the paths that could not be put
// back.
std::vector<std::string> recover_abandoned(const std::filesystem::path& folder) noexcept;

} // namespace vuro::zip
