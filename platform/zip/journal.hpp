// The journal of a staging in one destination folder: a hidden file ".setup-PID-K.journal" that
// lists each folder made, temporary written, old file kept and target replaced before it is
// done, and at the end that the install stands, on the disk before the kept files go. The same
// records undo a staging, whether the staging itself rolls back or the next start of setup finds
// the journal of a process that is gone. Paths are below the destination, names joined by "/".
#pragma once

#include "platform/zip/folder_fd.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vuro::zip {

enum class Step : char {
    made_folder = 'F',      // `path` was made
    temporary = 'T',        // `path` is a temporary of the staging
    kept = 'K',             // the temporary `temporary` holds the file that was at `path`
    placed = 'P',           // `path` is being replaced by the staged `temporary`: done once the
                            // temporary is gone (a record without one counts as done)
    made_destination = 'U', // the destination and the parents above it that were made: `path`
                            // holds their number
    done = 'D',             // the install stands: only the temporaries are left to remove
    rolled_back = 'R',      // the done record before it holds no more: the staging is undone
};

struct JournalRecord {
    Step step;
    std::string path;
    std::string temporary; // for Step::kept and Step::placed
};

// Whether the records say that the install stands: a done record that no roll back followed.
bool stands(const std::vector<JournalRecord>& records);

// The temporaries' names: ".setup-PID-N.tmp".
std::string temporary_name(std::uint64_t counter);

class Journal {
  public:
    // Creates a journal in the folder, numbered by the first `++counter` whose name is free.
    // Throws std::runtime_error.
    Journal(int folder, const std::filesystem::path& path, std::uint64_t& counter);
    Journal(Journal&&) noexcept = default;
    Journal& operator=(Journal&&) noexcept = default;

    // Appends the record, on the disk before a target is replaced and for the records of the
    // end (done, rolled back); a path holding a tab or a line break is refused, and a write
    // that fails throws, as does one that `refused` (an errno value) stands for
    // (std::runtime_error).
    void note(JournalRecord record, int refused = 0);
    const std::vector<JournalRecord>& records() const { return m_records; }
    // Removes the journal's file.
    void remove(int folder) noexcept;

  private:
    Fd m_fd;
    std::string m_name;
    std::vector<JournalRecord> m_records;
};

// Undoes the records in the folder: unless `install_stands`, each target that was replaced
// gets back the file kept for it or, when there was none, is removed (a target whose
// replacement was not done is left as it is); then every temporary is removed and every folder
// made that is empty again; the file kept for a target that could not be put back stays.
// Returns the paths that could not be put back.
std::vector<std::string> undo(int folder, const std::filesystem::path& path,
                              const std::vector<JournalRecord>& records,
                              bool install_stands) noexcept;

// Undoes, in the folders, the staging of every setup process that is gone and left its journals
// there. An install stands when one of its journals in the folders says so, since every target
// of it was replaced before the first done record was written; its other journals then only
// lose their temporaries. Another process's journal whose process still runs is left alone, and
// so is a journal that could not be undone in full, for a later start. Returns the paths that
// could not be put back.
std::vector<std::string>
recover_abandoned(const std::vector<std::filesystem::path>& folders) noexcept;

} // namespace vuro::zip
