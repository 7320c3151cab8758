// Files written beside their targets first and put in place later: each staged file is a
// temporary (O_EXCL | O_NOFOLLOW) in its target's folder, flushed once written whole; commit
// renames it over its target, discard removes it. Below a destination, folders are opened one
// component at a time with O_NOFOLLOW | O_DIRECTORY, so a symbolic link is never followed and
// nothing is written outside; missing folders are made, and discard removes the ones it made.
// Failures throw std::runtime_error naming the path and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::zip {

using Components = std::vector<std::string>;
using Producer = std::function<void(const std::function<void(std::string_view)>& write)>;

class Staging {
  public:
    Staging() = default;
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // A destination folder, made (with its missing parents) when it is not there; the path itself
    // may pass through links. Returns its number for the calls below.
    std::size_t destination(const std::filesystem::path& folder);
    std::filesystem::path destination_path(std::size_t destination) const;

    void make_folder(std::size_t destination, const Components& folder);
    // Writes a temporary for the file `target` below the destination through `produce`, with
    // mode 0755 when `executable`, else 0644. Returns the staged file's number.
    std::size_t stage_file(std::size_t destination, const Components& target, bool executable,
                           const Producer& produce);
    std::filesystem::path target_path(std::size_t file) const;

    // Replaces the target by the staged file.
    void commit(std::size_t file);
    // Keeps the folders made once the run is complete; without it, destruction discards.
    void keep() noexcept;
    // Removes every staged file not committed and every folder made that is empty again.
    void discard() noexcept;

  private:
    struct Destination {
        std::filesystem::path path;
        int fd = -1;
    };
    struct StagedFile {
        std::size_t destination;
        Components target;
        std::string temporary;
        bool committed = false;
    };
    struct MadeFolder {
        std::size_t destination; // npos: `components` is one absolute path
        Components components;
    };

    // The folder below the destination, as an open descriptor (the caller closes it).
    int open_folder(std::size_t destination, const Components& folder, std::size_t count,
                    bool make);

    std::vector<Destination> m_destinations;
    std::vector<StagedFile> m_files;
    std::vector<MadeFolder> m_made;
    std::uint64_t m_counter = 0;
};

} // namespace vuro::zip
