// Shared pieces of the file-handler tests: a temporary folder per test, records built from
// (offset, text) pieces, and child processes that can be killed mid-work.
#pragma once

#include "platform/files/file.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace vuro::files {
inline void PrintTo(const FileStatus& status, std::ostream* out) {
    if (status.first() == '9')
        *out << "\"9\" + " << static_cast<int>(static_cast<unsigned char>(status.second()));
    else
        *out << '"' << status.text() << '"';
}
} // namespace vuro::files

namespace vuro::files::test {

using vuro::test::TempFolder;

class FilesTest : public ::testing::Test {
  protected:
    TempFolder folder;
};

// A record of `length` spaces with the pieces laid over it.
inline std::string
record_of(std::size_t length,
          std::initializer_list<std::pair<std::size_t, std::string_view>> pieces) {
    std::string record(length, ' ');
    for (const auto& [offset, text] : pieces)
        record.replace(offset, text.size(), text);
    return record;
}

// A forked process running `body`, which may tell the parent it got somewhere with signal().
// The child never returns into the test framework.
class Child {
  public:
    explicit Child(const std::function<void(Child&)>& body) {
        int fds[2];
        if (::pipe(fds) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            m_write = fds[1];
            body(*this);
            ::_exit(0);
        }
        ::close(fds[1]);
        m_read = fds[0];
    }
    ~Child() {
        if (m_pid > 0)
            kill();
        ::close(m_read);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void signal() const {
        char byte = 1;
        if (::write(m_write, &byte, 1) != 1)
            ::_exit(3);
    }
    // Waits for the child's next signal; false when it ended first.
    bool wait_for_signal() const {
        char byte;
        return ::read(m_read, &byte, 1) == 1;
    }
    void kill() {
        ::kill(m_pid, SIGKILL);
        wait();
    }
    int wait() {
        int status = 0;
        if (m_pid > 0)
            ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

  private:
    pid_t m_pid = -1;
    int m_read = -1;
    int m_write = -1;
};

} // namespace vuro::files::test
