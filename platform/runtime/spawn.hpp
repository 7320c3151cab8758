// Starting a program without a shell: posix_spawn with an argument vector. The child closes
// every descriptor above standard error, so it holds none of the parent's files or locks.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vuro::runtime {

struct Spawned {
    pid_t pid = -1;
    int error = 0; // errno of a failed start; 0 when started
};

// Where the child runs and what it sees; every member left empty keeps the parent's.
struct SpawnOptions {
    std::filesystem::path working_folder;
    std::filesystem::path input;  // standard input read from this file
    std::filesystem::path output; // standard output written to this file, emptied first
    std::filesystem::path error;  // standard error likewise; the output's path shares its file
    std::optional<std::vector<std::string>> environment; // NAME=VALUE entries
    bool search_path = false; // a program without "/" is looked up on PATH
};

// `arguments` follow argv[0], which is the program's path.
Spawned spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const SpawnOptions& options = {});

// Waits for the child and returns its exit status; a child killed by a signal gives 128 + the
// signal's number.
int wait_for(pid_t pid);

} // namespace vuro::runtime
