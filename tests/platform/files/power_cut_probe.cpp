// Writes one record into a data file or a line file and exits with the file still open, for the
// power-cut test (run with VURO_POWER_CUT=exit, the power fails as it exits):
//   power_cut_probe PATH indexed|line plain|sync
// "sync" calls File::sync after the write.
#include "platform/files/file.hpp"

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    using namespace vuro::files;
    if (argc != 4)
        return 2;
    const bool indexed = std::string_view(argv[2]) == "indexed";
    const std::string_view how = argv[3];
    const FileSpec spec = indexed ? FileSpec{vuro::records::Organisation::indexed, 8, {{0, 4}}}
                                  : FileSpec::line_sequential(8);
    File file(argv[1], spec);
    if (file.open(indexed ? OpenMode::io : OpenMode::extend) != status::ok ||
        file.write(std::string_view("0001SAVE")) != status::ok)
        return 2;
    if (how == "sync" && file.sync() != status::ok)
        return 2;
    std::exit(0); // the file stays open: nothing closes it before the power fails
}
