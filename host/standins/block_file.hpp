// The host parameter block as a stand-in program receives it: the path of a file that holds
// the block is its one argument, and what it leaves in the file goes back to the caller.
#pragma once

#include "frame/host_parameter_block.hpp"

#include <fstream>
#include <optional>
#include <string>

namespace vuro::host {

inline std::optional<std::string> read_block_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string block(frame::host_block::k_length + 1, '\0');
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    if (in.gcount() != static_cast<std::streamsize>(frame::host_block::k_length))
        return std::nullopt;
    block.resize(frame::host_block::k_length);
    return block;
}

} // namespace vuro::host
