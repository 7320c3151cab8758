// Stand-in for the host's check-register program APOBJ\ACKREG: appends the run mode and the
// request-file path of the block it receives to ACKREG.LOG in the working folder, one line
// a call, so that a test can see the call.
#include "host/standins/block_file.hpp"

int main(int argc, char** argv) {
    using namespace vuro::frame;
    return vuro::host::log_block_fields(argc, argv, "ACKREG.LOG", host_block::run_mode,
                                        host_block::host_request_path);
}
