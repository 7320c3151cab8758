// Pieces every test suite needs: a temporary folder per test, whole-file reads and writes,
// and the path of a program built into build/bin (VURO_BIN).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace vuro::test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vuro-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(std::string_view name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the file anew, with the folders it needs.
inline void write_file(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::filesystem::path built_program(const std::string& name) {
    const char* bin = std::getenv("VURO_BIN");
    if (!bin)
        throw std::runtime_error("VURO_BIN is not set");
    return std::filesystem::path(bin) / name;
}

// The id of a process that has just ended: files named after it are those of a dead process.
inline long ended_process_id() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// The children of the process that have ended and are not yet waited for (zombies).
inline int zombie_children(pid_t parent) {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue; // no process
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        const std::size_t name_end = text.rfind(')');
        if (name_end == std::string::npos)
            continue;
        std::istringstream fields(text.substr(name_end + 1));
        char state = 0;
        long of = 0;
        if (fields >> state >> of && of == parent && state == 'Z')
            ++zombies;
    }
    return zombies;
}

// Adds what a program started with an environment of its own must still carry in the sanitizer
// build: the sanitizers' options and leak suppressions, and the ODBC driver registration that
// keeps the driver loaded. CTest sets them for that build only.
inline void add_sanitizer_environment(std::vector<std::string>& environment) {
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "ODBCSYSINI"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
}

} // namespace vuro::test
