// hostdata: loads and dumps the host's data files as JSON lines.
//
//   hostdata load FILE LAYOUT [JSONL]   create or replace FILE from JSONL (stdin when absent)
//   hostdata dump FILE LAYOUT           print the records of FILE
//   hostdata layouts                    list the layouts, their keys and fields
//   hostdata dbload DB TABLE [JSONL]    replace the rows of a table of a host database
//   hostdata dbdump DB TABLE            print the rows of a table of a host database
//
// FILE is a host path ("12\APOPEN.DAT"); DB one of the host's databases
// ("MASTER\VUROCHK.MDB" with ENDORSETBL, "MASTER\VURO025.MDB" with MSTBANKTBL). Exit codes: 0 done,
// 1 bad input or a file error, 2 bad usage.
#include "host/hostdata/databases.hpp"
#include "host/hostdata/dump.hpp"
#include "host/hostdata/error.hpp"
#include "host/hostdata/layout_list.hpp"
#include "host/hostdata/load.hpp"
#include "records/layouts/registry.hpp"

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int k_failed = 1;
constexpr int k_usage = 2;

int usage() {
    std::cerr << "usage: hostdata load FILE LAYOUT [JSONL]\n"
                 "       hostdata dump FILE LAYOUT\n"
                 "       hostdata layouts\n"
                 "       hostdata dbload DB TABLE [JSONL]\n"
                 "       hostdata dbdump DB TABLE\n";
    return k_usage;
}

const vuro::records::Layout& layout_named(std::string_view name) {
    const vuro::records::Layout* layout = vuro::records::find_layout(name);
    if (layout == nullptr)
        throw vuro::hostdata::Error("no layout " + std::string(name) +
                                    " (hostdata layouts lists them)");
    return *layout;
}

int run(const std::vector<std::string_view>& args) {
    if (args.empty())
        return usage();
    const std::string_view command = args[0];
    if (command == "layouts" && args.size() == 1) {
        vuro::hostdata::list_layouts(vuro::records::all_layouts(), std::cout);
        return 0;
    }
    if (command == "dump" && args.size() == 3) {
        vuro::hostdata::dump(args[1], layout_named(args[2]), std::cout);
        std::cout.flush();
        if (!std::cout)
            throw vuro::hostdata::Error("cannot write the output");
        return 0;
    }
    if (command == "dbdump" && args.size() == 3) {
        vuro::hostdata::dump_table(args[1], args[2], std::cout);
        std::cout.flush();
        if (!std::cout)
            throw vuro::hostdata::Error("cannot write the output");
        return 0;
    }
    const bool load_file = command == "load", load_table = command == "dbload";
    if ((load_file || load_table) && (args.size() == 3 || args.size() == 4)) {
        std::ifstream file;
        if (args.size() == 4) {
            file.open(std::string(args[3]));
            if (!file)
                throw vuro::hostdata::Error("cannot open " + std::string(args[3]));
        }
        std::istream& lines = args.size() == 4 ? file : std::cin;
        if (load_table)
            vuro::hostdata::load_table(args[1], args[2], lines);
        else
            vuro::hostdata::load(args[1], layout_named(args[2]), lines);
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "hostdata: " << e.what() << '\n';
        return k_failed;
    }
}
