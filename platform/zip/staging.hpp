// Files written beside their targets first and put in place later, as a whole or not at all.
// Each staged file is a temporary (O_EXCL | O_NOFOLLOW) in its target's folder, flushed once
// written whole; a target that is there already is kept beside it (a hard link, else a copy)
// from the moment it is staged, so every target that cannot be replaced is found before the
// first change. commit renames the temporary over its target; stand notes in every journal that
// the install stands, and finish then removes the kept files; roll_back puts every replaced
// target back, removes every new one, every temporary and every folder made that is empty
// again. Every step is noted in a journal in the destination before it is done (journal.hpp).
//
// Below a destination, folders are opened one name at a time with O_NOFOLLOW | O_DIRECTORY,
// so a symbolic link is never followed and nothing is written outside. Names are taken as the
// programs find them: exactly when they are there, else an entry (or a file staged before)
// that differs only in letter case. Failures throw std::runtime_error naming the path and
// the reason.
#pragma once

#include "platform/zip/folder_fd.hpp"
#include "platform/zip/journal.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::zip {

using Producer = std::function<void(const std::function<void(std::string_view)>& write)>;

// The changes that put a staging in place, and the taking back of a done record by a roll back.
enum class Change : std::uint8_t { replace, stand, take_back };
// Called before each change (tests inject failures through it): what it throws fails the
// staging before the change; an errno value that it returns makes the change fail as the
// system's refusal would; 0 lets the change go ahead.
using BeforeChange = std::function<int(Change)>;

class Staging {
  public:
    explicit Staging(BeforeChange before_change = {}) : m_before_change(std::move(before_change)) {}
    // Rolls back unless the staging was finished.
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // A destination folder, made (with its missing parents) when it is not there; the path itself
    // may pass through links. Returns its number for the calls below.
    std::size_t destination(const std::filesystem::path& folder);
    std::filesystem::path destination_path(std::size_t destination) const;

    void make_folder(std::size_t destination, const Components& folder);
    // Writes a temporary for the file `target` below the destination through `produce`, with
    // mode 0755 when `executable`, else 0644, and keeps the file that is there. Returns the
    // staged file's number.
    std::size_t stage_file(std::size_t destination, const Components& target, bool executable,
                           const Producer& produce);
    // The target's path, with the names as found.
    std::filesystem::path target_path(std::size_t file) const;

    // Replaces the target by the staged file.
    void commit(std::size_t file);
    // Notes in every journal, on the disk, that the install stands; throws as a failed step.
    void stand();
    // After stand: the kept files and the journals are removed, the folders made stay.
    void finish() noexcept;
    // Puts every replaced target back and removes every new file, every temporary and every
    // folder made that is empty again. Returns the paths that could not be put back; their
    // journal stays, for the next start of setup to try again. When a journal that may say
    // that the install stands cannot take that back, nothing is undone: every destination is
    // named, and the next start finds by the journals whether the install stands.
    std::vector<std::string> roll_back() noexcept;

    // After finish: removes the entries of the folder below the destination that are no folders,
    // whose names `match` takes and that no committed file replaced. Returns the paths that
    // could not be removed.
    std::vector<std::string> remove_files(std::size_t destination, const Components& folder,
                                          const std::function<bool(std::string_view)>& match);

  private:
    struct Destination {
        std::filesystem::path path;
        Fd fd;
        Journal journal;
        std::size_t made_levels = 0; // the destination and its parents that were made
    };
    struct StagedFile {
        std::size_t destination;
        Components target; // with the names as found
        std::string temporary;
        bool committed = false;
    };

    // The folder below the destination, its names resolved into `found`; made when `make`.
    Fd open_folder(std::size_t destination, const Components& folder, bool make, Components& found);
    // The name under which `name` is found in the folder `found` (open as `folder`).
    std::string found_name(std::size_t destination, int folder, const Components& found,
                           const std::string& name) const;
    // Keeps the file `name` of the folder beside it as a temporary.
    void keep(std::size_t destination, int folder, const Components& found,
              const std::string& name);
    // A free name for a temporary in the folder `found` (open as `folder`), noted in the journal.
    std::string new_temporary(std::size_t destination, int folder, const Components& found);

    // The hook's answer before a change; 0 without a hook.
    int before(Change change) const { return m_before_change ? m_before_change(change) : 0; }

    BeforeChange m_before_change;
    std::vector<Destination> m_destinations;
    std::vector<StagedFile> m_files;
    std::uint64_t m_counter = 0;
    bool m_finished = false;
};

} // namespace vuro::zip
