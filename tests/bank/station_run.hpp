// Programs run in a test's working folder as another station runs them: a fixed clock, no
// windows, print jobs written as PDF files to PRINTS, and the outputs in child.out and
// child.err. Used to load the check-run community and to run tavrel beside the bank set-up.
#pragma once

#include "platform/runtime/spawn.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vuro::bank::testing {

inline pid_t start_at_station(const std::filesystem::path& work,
                              const std::filesystem::path& settings_folder,
                              const std::filesystem::path& program,
                              const std::vector<std::string>& arguments) {
    runtime::SpawnOptions options;
    options.working_folder = work;
    options.input = "/dev/null";
    options.output = work / "child.out";
    options.error = work / "child.err";
    std::vector<std::string> environment{"PATH=/usr/bin:/bin",
                                         "VURO_SETTINGS=" + settings_folder.string(),
                                         "VURO_NOW=25013109301542", "VURO_UI=none",
                                         "VURO_PRINTER=pdf:" + (work / "PRINTS").string()};
    vuro::test::add_sanitizer_environment(environment);
    options.environment = environment;
    return runtime::spawn(program, arguments, options).pid;
}

// Loads every file of tests/checks/run/community into the data folder "12".
inline void load_check_run_community(const std::filesystem::path& work,
                                     const std::filesystem::path& settings_folder) {
    const std::filesystem::path community =
        std::filesystem::path(VURO_SOURCE_DIR) / "tests/checks/run/community";
    for (const std::filesystem::directory_entry& file :
         std::filesystem::directory_iterator(community)) {
        const std::string name = file.path().stem().string();
        EXPECT_EQ(runtime::wait_for(start_at_station(
                      work, settings_folder, vuro::test::built_program("hostdata"),
                      {"load", "12/" + name + ".DAT", name, file.path().string()})),
                  0)
            << name;
    }
}

} // namespace vuro::bank::testing
