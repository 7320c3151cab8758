// Stand-in for the host program SYOBJ\CMDATA, which completes the host parameter block with
// the host's own fields. Without the host there is nothing to add: the block stays as it is.
#include "host/standins/block_file.hpp"

int main(int argc, char** argv) {
    if (argc != 2 || !vuro::host::read_block_file(argv[1]))
        return 2;
    return 0;
}
