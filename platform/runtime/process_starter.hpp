// Starting a host utility as a separate process without waiting for it, as the original's
// process start did: the result is 32 or more when the program started, and a smaller error
// number when it did not. Each started program is waited for in the background, so none is
// left as a zombie once it ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::runtime {

inline constexpr std::int32_t k_started = 33;
inline constexpr std::int32_t k_start_file_not_found = 2;
inline constexpr std::int32_t k_start_path_not_found = 3;
inline constexpr std::int32_t k_start_access_denied = 5;
inline constexpr std::int32_t k_start_bad_format = 11;
inline constexpr std::int32_t k_start_failed = 0;

// The program and the arguments of a command line. A program in double quotes ends at the
// closing quote; an unquoted one is the shortest run of words that names an existing file
// (so "/srv/my vuro/UTILOBJ/X.EXE 1" finds the program), else the first word. Arguments
// are separated by blanks; double quotes group blanks into one argument.
struct CommandLine {
    std::string program; // a host path
    std::vector<std::string> arguments;
};
CommandLine split_command_line(std::string_view line);

class ProcessStarter {
  public:
    // Starts the command line's program without a shell and without waiting.
    std::int32_t start(std::string_view command_line);
};

} // namespace vuro::runtime
