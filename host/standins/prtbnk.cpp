// Stand-in for the host program SYOBJ\PRTBNK, which prints a community's bank account list:
// appends the community code and the data folder of the block it receives to PRTBNK.LOG in
// the working folder, one line a call, so that a test can see the call.
#include "host/standins/block_file.hpp"

int main(int argc, char** argv) {
    using namespace vuro::frame;
    return vuro::host::log_block_fields(argc, argv, "PRTBNK.LOG", host_block::community_code,
                                        host_block::data_folder);
}
