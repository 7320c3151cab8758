// The host parameter block as a stand-in program receives it: the path of a file that holds
// the block is its one argument, and what it leaves in the file goes back to the caller.
#pragma once

#include "frame/host_parameter_block.hpp"
#include "records/codec.hpp"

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

// The whole of a stand-in that only shows it was called: appends the first field of the block
// and the second without trailing blanks to the log in the working folder, one line a call.
inline int log_block_fields(int argc, char** argv, const char* log_name,
                            const records::Field& first, const records::Field& second) {
    if (argc != 2)
        return 2;
    std::optional<std::string> block = read_block_file(argv[1]);
    if (!block)
        return 2;
    std::ofstream log(log_name, std::ios::app);
    log << records::get_text(*block, first) << ' '
        << records::trimmed(records::get_text(*block, second)) << '\n';
    return log ? 0 : 1;
}

} // namespace vuro::host
