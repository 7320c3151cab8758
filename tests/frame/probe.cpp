// A test program with two jobs. Called with a host parameter block (one argument, a file of
// 565 bytes) it acts as a host program that completes the block: it sets the
// protected-change and account-suffix flags and ends with status 7. Started any other way it
// writes its arguments, one a line, to PROBE.ARGS in the working folder.
#include "frame/host_parameter_block.hpp"
#include "records/codec.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    using namespace vuro;
    if (argc == 2 && std::filesystem::is_regular_file(argv[1]) &&
        std::filesystem::file_size(argv[1]) == frame::host_block::k_length) {
        std::string block;
        {
            std::ifstream in(argv[1], std::ios::binary);
            block.assign(std::istreambuf_iterator<char>(in), {});
        }
        records::put_text(block, frame::host_block::protected_change_flag, "Y");
        records::put_text(block, frame::host_block::account_suffix_flag, "Y");
        std::ofstream(argv[1], std::ios::binary | std::ios::trunc) << block;
        return 7;
    }
    std::ofstream out("PROBE.ARGS.tmp");
    for (int i = 1; i < argc; ++i)
        out << argv[i] << '\n';
    out.close();
    std::filesystem::rename("PROBE.ARGS.tmp", "PROBE.ARGS"); // appears whole
    return 0;
}
