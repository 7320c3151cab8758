// Calling a host program by path with one parameter block passed by reference. The program
// runs as a process of its own: the block goes to it in a temporary file whose path is its
// one argument, and whatever the program leaves in that file comes back into the block. The
// call waits for the program; a later call starts it afresh.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vuro::runtime {

// The result of a call whose program is missing or cannot be started.
inline constexpr std::int32_t k_program_not_found = 127;

// Returns the program's exit status. A block file that comes back shorter than the block
// changes only its first bytes; bytes beyond the block are ignored.
std::int32_t call_program(std::string_view host_path, std::span<char> block);

} // namespace vuro::runtime
