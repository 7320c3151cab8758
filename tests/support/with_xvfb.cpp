// with_xvfb PROGRAM [ARGUMENTS...]: runs the program on a display of its own. Starts Xvfb
// (depth 24, no TCP), takes the display number it picks through -displayfd, runs the program
// with DISPLAY naming it, then stops that Xvfb by its pid. Exits with the program's status, or
// 1 when no display could be started. Parallel tests each get their own server this way.
#include "platform/runtime/spawn.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vuro::runtime::spawn;
using vuro::runtime::wait_for;

constexpr int k_start_wait_ms = 30000;

volatile pid_t g_server = -1;
volatile pid_t g_program = -1;

// A test run stopped from outside must not leave its server behind.
extern "C" void stop_children(int signal_number) {
    if (g_program > 0)
        ::kill(g_program, SIGTERM);
    if (g_server > 0)
        ::kill(g_server, SIGTERM);
    ::_exit(128 + signal_number);
}

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vuro-xvfb-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

// Reads the display number that the server writes when it is ready; empty when it ends first.
std::string read_display_number(int pipe_end) {
    std::string number;
    while (true) {
        pollfd ready{pipe_end, POLLIN, 0};
        int got = ::poll(&ready, 1, k_start_wait_ms);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        char c = 0;
        ssize_t n = ::read(pipe_end, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n == 0 && (ready.revents & POLLHUP))
            return {}; // the server closed it without a number
        if (n <= 0)
            return {};
        if (c == '\n')
            return number;
        number += c;
    }
}

void show_log(const fs::path& log) {
    std::ifstream in(log);
    std::cerr << in.rdbuf();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: with_xvfb PROGRAM [ARGUMENTS...]\n";
        return 2;
    }
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::cerr << "with_xvfb: cannot make a temporary folder\n";
        return 1;
    }
    // The server writes its display number into a named pipe standing as its standard output;
    // our end is open before the start so that neither side waits for the other.
    const fs::path pipe_path = scratch.path() / "display";
    const fs::path log_path = scratch.path() / "xvfb.log";
    if (::mkfifo(pipe_path.c_str(), 0600) != 0) {
        std::cerr << "with_xvfb: cannot make a pipe\n";
        return 1;
    }
    int pipe_end = ::open(pipe_path.c_str(), O_RDONLY | O_NONBLOCK);
    if (pipe_end < 0) {
        std::cerr << "with_xvfb: cannot open the pipe\n";
        return 1;
    }

    std::signal(SIGTERM, stop_children);
    std::signal(SIGINT, stop_children);
    std::signal(SIGHUP, stop_children);

    vuro::runtime::SpawnOptions server_options;
    server_options.output = pipe_path;
    server_options.error = log_path;
    server_options.search_path = true;
    auto server = spawn(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        server_options);
    if (server.pid < 0) {
        std::cerr << "with_xvfb: cannot start Xvfb (is the xvfb package installed?)\n";
        return 1;
    }
    g_server = server.pid;
    std::string number = read_display_number(pipe_end);
    ::close(pipe_end);
    if (number.empty()) {
        std::cerr << "with_xvfb: Xvfb gave no display\n";
        show_log(log_path);
        ::kill(server.pid, SIGTERM);
        wait_for(server.pid);
        return 1;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);

    std::vector<std::string> arguments(argv + 2, argv + argc);
    vuro::runtime::SpawnOptions program_options;
    program_options.search_path = true;
    auto program = spawn(argv[1], arguments, program_options);
    int status = 1;
    if (program.pid < 0) {
        std::cerr << "with_xvfb: cannot start " << argv[1] << "\n";
    } else {
        g_program = program.pid;
        status = wait_for(program.pid);
        g_program = -1;
    }
    ::kill(server.pid, SIGTERM);
    wait_for(server.pid);
    g_server = -1;
    return status;
}
