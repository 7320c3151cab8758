// Stand-in for the host's check-register program APOBJ\ACKREG: appends the run mode and the
// request-file path of the block it receives to ACKREG.LOG in the working folder, one line
// a call, so that a test can see the call.
#include "host/standins/block_file.hpp"
#include "records/codec.hpp"

#include <fstream>

int main(int argc, char** argv) {
    using namespace vuro;
    if (argc != 2)
        return 2;
    std::optional<std::string> block = host::read_block_file(argv[1]);
    if (!block)
        return 2;
    std::ofstream log("ACKREG.LOG", std::ios::app);
    log << records::get_text(*block, frame::host_block::run_mode) << ' '
        << records::trimmed(records::get_text(*block, frame::host_block::host_request_path))
        << '\n';
    return log ? 0 : 1;
}
