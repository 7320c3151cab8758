/*
 * Runs a host program as a child process and carries its parameter block there and back in a
 * temporary file. call_program writes the file, starts the program, waits, and then reads the file
 * back. The BlockFile object spans the call and removes the file on return.
 */
#include "platform/runtime/call_program.hpp"

#include "platform/files/file.hpp"
#include "platform/posix/write_all.hpp"
#include "platform/runtime/spawn.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vuro::runtime {

namespace {

// The temporary file that carries the block; removed when the call ends.
class BlockFile {
  public:
    explicit BlockFile(std::span<const char> block) {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error)
            folder = "/tmp";
        m_path = (folder / "vuro-block-XXXXXX").string();
        // mkostemp replaces the X characters in m_path itself, so the string then holds the real
        // name.
        int fd = ::mkostemp(m_path.data(), O_CLOEXEC);
        if (fd < 0) {
            // Emptied so that the destructor does not unlink a file that was never made.
            m_path.clear();
            return;
        }
        m_ok = posix::write_all(fd, {block.data(), block.size()});
        ::close(fd);
    }
    ~BlockFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }

    void read_back(std::span<char> block) const {
        int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        std::size_t done = 0;
        while (done < block.size()) {
            ssize_t n = ::read(fd, block.data() + done, block.size() - done);
            // A read may be interrupted or bring only part of the data; the loop goes on until the
            // block is full, the file ends or an error occurs.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

  private:
    std::string m_path;
    bool m_ok = false;
};

} // namespace

std::int32_t call_program(std::string_view host_path, std::span<char> block) {
    BlockFile file(block);
    if (!file.ok())
        return k_program_not_found;
    Spawned child = spawn(files::os_path(host_path), {file.path()});
    if (child.error != 0)
        return k_program_not_found;
    int status = wait_for(child.pid);
    // Must follow the wait, as the program can change the file until it exits.
    file.read_back(block);
    return status;
}

} // namespace vuro::runtime
