// A check run of the benchmarks: an installation and a generated community laid out in a
// folder, and the real tavrel run on a fresh copy of it, timed whole.
#pragma once

#include "bench/checkrun/community.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vuro::bench {

// A new folder under the system's temporary folder. Throws on a failure.
std::filesystem::path temporary_root(const std::string& name);

// `root`/install (the form file, the panel file, an empty MSIGNED/), `root`/settings naming it
// as "Install", and the community with a request file for bank "01" in `root`/pristine.
void lay_out_check_run(const std::filesystem::path& root, CommunitySize size);

// The run options of the benchmarks: layout 6, no signature images, check date 26-12-31.
std::string run_options();

// The command line that runs the check run on `root`/work, for a profiler.
std::string check_run_command(const std::filesystem::path& root);

struct CheckRun {
    double seconds = 0;                   // tavrel from start to exit
    std::int64_t checks = 0;              // the request's check count
    std::vector<std::string> page_images; // the work file's records, in order
};

// Copies `root`/pristine to `root`/work (replacing what is there) and runs tavrel mode "5 " on
// it, its PDF into `root`/prints-run. Throws unless the request ends "PRINTED".
CheckRun run_check_run(const std::filesystem::path& root);

} // namespace vuro::bench
