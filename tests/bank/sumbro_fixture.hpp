// Runs of build/bin/sumbro on the community of BankTest: an installation folder with the
// panel files and the host stand-ins, the settings store naming it, box answers from a file,
// and for windows the scripted back end with its transcript.
#pragma once

#include "tests/bank/bank_fixture.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::bank::testing {

struct Box {
    std::string title, line_1, line_2;
};

struct Outcome {
    int exit_code = -1;
    std::vector<Box> boxes;                 // as the none back end wrote them
    std::vector<nlohmann::json> transcript; // the scripted back end's, one entry a line
    std::string errors;                     // standard error as a whole

    // The scripted steps that failed ("line N: why").
    std::vector<std::string> failures() const;
    // The boxes of the transcript: their first lines without "[" and trailing blanks.
    std::vector<std::string> box_texts() const;
    // The value of a control as the last wait on that window showed it.
    std::string shown(std::string_view window, std::string_view control) const;
    // The control that held the cursor at the first wait after each box, in order.
    std::vector<std::string> cursors_after_boxes() const;
};

class SumbroRun : public BankTest {
  protected:
    SumbroRun();

    // A run without windows.
    Outcome run(std::string_view community = "12 ", std::string_view access = " ",
                const std::vector<std::string>& answers = {}) const;
    // A run that plays the script on the back end ("script", or "window" on the display).
    Outcome run_script(std::string_view script, std::string_view access = " ",
                       std::string_view back_end = "script") const;

    // A run in real windows on the display, whose user is `user` (given the run's pid); a run
    // still going thirty seconds after the user is done is killed.
    Outcome run_by_user(const std::function<void(pid_t)>& user) const;

    // Runs without windows started at the same moment, as stations that start together.
    std::vector<Outcome> run_together(std::size_t stations) const;

    std::filesystem::path root() const { return settings_folder().parent_path(); }
    bool data_file_exists(std::string_view name) const {
        return std::filesystem::exists(work() / "12" / name);
    }

  private:
    Outcome start(std::string_view community, std::string_view access,
                  std::vector<std::string> environment) const;
    // Starts a run whose outputs go to the files named by `station`; collect() waits for it.
    pid_t spawn_run(std::string_view community, std::string_view access,
                    std::vector<std::string> environment, const std::string& station) const;
    Outcome collect(pid_t child, const std::string& station) const;
};

} // namespace vuro::bank::testing
