// Starting a program without a shell: posix_spawn with an argument vector. The child keeps
// standard input, output and error and closes every other descriptor, so it holds none of
// the parent's files or locks.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vuro::runtime {

struct Spawned {
    pid_t pid = -1;
    int error = 0; // errno of a failed start; 0 when started
};

// `arguments` follow argv[0], which is the program's path.
Spawned spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Waits for the child and returns its exit status; a child killed by a signal gives 128 + the
// signal's number.
int wait_for(pid_t pid);

} // namespace vuro::runtime
