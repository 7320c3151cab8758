// Open descriptors of folders below a destination, for the staging and its journal: a folder is
// opened one name at a time with O_NOFOLLOW | O_DIRECTORY, so a symbolic link is never followed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace vuro::zip {

using Components = std::vector<std::string>;

class Fd {
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(other.release());
        return *this;
    }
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

// The folder named by the first `count` components below `root`, exactly as named; -1 with
// errno set when one is missing, no folder or a link.
Fd open_below(int root, const Components& components, std::size_t count);

// The names of the entries of the open folder ("." and ".." among them); none when it cannot
// be listed.
std::vector<std::string> entry_names(int folder);

// Removes the folder and, as far as they are empty, the parents above it that were made with
// it: `levels` folders in all, the folder itself first.
void remove_made_folders(const std::filesystem::path& folder, std::size_t levels);

// The components of a path below a folder ("a/b/c"), and back.
Components split_path(const std::string& path);
std::string join_path(const Components& components, std::size_t count);

} // namespace vuro::zip
