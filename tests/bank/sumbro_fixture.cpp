/*
 * Runs sumbro as a child process and gathers what it leaves behind into an Outcome. The public run
 * functions write the answers or the script under root(), spawn_run() starts the child with its
 * own output files, and collect() waits for it before reading them. The Outcome queries then walk
 * the transcript in the order it was written. A scripted or windowed run first removes the old
 * transcript, because the path is the same for each run and collect() reads whatever is there.
 */
#include "tests/bank/sumbro_fixture.hpp"

#include "platform/runtime/spawn.hpp"

#include <chrono>
#include <csignal>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace vuro::bank::testing {

namespace {

// For example "[OK to delete ?" becomes "OK to delete ?". Just one opening bracket is dropped, and
// a line without one passes through with its blanks trimmed.
std::string first_line_text(std::string_view line) {
    line = records::trimmed(line);
    if (line.starts_with('['))
        line.remove_prefix(1);
    return std::string(line);
}

// Whether the child has ended; it is left to be waited for.
bool ended(pid_t child) {
    // With WNOHANG, waitid also returns 0 when the child is still running. The zeroed info tells
    // the two apart: si_pid equals the child only if it has ended. WNOWAIT leaves the exit status
    // for collect().
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child;
}

} // namespace

std::vector<std::string> Outcome::failures() const {
    std::vector<std::string> out;
    for (const nlohmann::json& entry : transcript)
        if (entry.contains("failure"))
            out.push_back(entry["failure"]);
    return out;
}

std::vector<std::string> Outcome::box_texts() const {
    std::vector<std::string> out;
    for (const nlohmann::json& entry : transcript)
        if (entry.contains("box"))
            out.push_back(first_line_text(entry["lines"].at(0).get<std::string>()));
    return out;
}

// Later entries overwrite earlier ones, so the last value wins. A control that was never shown
// gives an empty string, the same as one shown blank.
std::string Outcome::shown(std::string_view window, std::string_view control) const {
    std::string value;
    for (const nlohmann::json& entry : transcript)
        if (entry.contains("controls") && entry["window"] == window)
            for (const nlohmann::json& c : entry["controls"])
                if (c["id"] == control)
                    value = c["value"];
    return value;
}

// The flag is cleared by the first entry with controls, so two boxes in a row with no window
// between them give one cursor, and a box that nothing follows gives none.
std::vector<std::string> Outcome::cursors_after_boxes() const {
    std::vector<std::string> out;
    bool after_box = false;
    for (const nlohmann::json& entry : transcript) {
        if (entry.contains("box")) {
            after_box = true;
        } else if (after_box && entry.contains("controls")) {
            out.push_back(entry["cursor"]);
            after_box = false;
        }
    }
    return out;
}

SumbroRun::SumbroRun() {
    install_panel_files();
    use_install_folder();
    install_program("host_cmdata", "SYOBJ/CMDATA");
    install_program("host_setparnt", "UTILOBJ/SETPARNT.EXE");
    install_program("host_prtbnk", "SYOBJ/PRTBNK");
}

Outcome SumbroRun::run(std::string_view community, std::string_view access,
                       const std::vector<std::string>& answers) const {
    std::string answer_text;
    for (const std::string& a : answers)
        answer_text += a + "\n";
    // The file is written even without answers, so those of an earlier run are not used again.
    vuro::test::write_file(root() / "answers", answer_text);
    return start(community, access,
                 {"VURO_UI=none", "VURO_MSGBOX_ANSWERS=" + (root() / "answers").string()});
}

Outcome SumbroRun::run_script(std::string_view script, std::string_view access,
                              std::string_view back_end) const {
    vuro::test::write_file(root() / "script", std::string(script));
    std::filesystem::remove(root() / "transcript");
    Outcome outcome =
        start("12 ", access,
              {"VURO_UI=" + std::string(back_end), "VURO_UI_SCRIPT=" + (root() / "script").string(),
               "VURO_UI_TRANSCRIPT=" + (root() / "transcript").string()});
    EXPECT_FALSE(outcome.transcript.empty()) << outcome.errors;
    return outcome;
}

Outcome SumbroRun::run_by_user(const std::function<void(pid_t)>& user) const {
    std::filesystem::remove(root() / "transcript");
    const pid_t child = spawn_run("12 ", " ", {"VURO_UI=window"}, "sumbro");
    // An exception from the user must not leave this function before the child is killed and
    // reaped, so it is turned into a test failure here.
    try {
        user(child);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        ::kill(child, SIGKILL);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polling does not reap the child, so its pid cannot pass to another process before the kill
    // that follows. For a child that has already ended, that kill changes nothing.
    while (!ended(child) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(child, SIGKILL); // a run the keys did not end
    return collect(child, "sumbro");
}

Outcome SumbroRun::start(std::string_view community, std::string_view access,
                         std::vector<std::string> environment) const {
    return collect(spawn_run(community, access, std::move(environment), "sumbro"), "sumbro");
}

// Every child is started before the first is waited for, otherwise the runs would not overlap. One
// that ends early stays waitable until its turn, and the station name keeps the output files
// apart.
std::vector<Outcome> SumbroRun::run_together(std::size_t stations) const {
    vuro::test::write_file(root() / "answers", "");
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < stations; ++i)
        children.push_back(spawn_run(
            "12 ", " ", {"VURO_UI=none", "VURO_MSGBOX_ANSWERS=" + (root() / "answers").string()},
            "station" + std::to_string(i)));
    std::vector<Outcome> outcomes;
    for (std::size_t i = 0; i < stations; ++i)
        outcomes.push_back(collect(children[i], "station" + std::to_string(i)));
    return outcomes;
}

pid_t SumbroRun::spawn_run(std::string_view community, std::string_view access,
                           std::vector<std::string> environment, const std::string& station) const {
    runtime::SpawnOptions options;
    options.working_folder = work();
    options.input = "/dev/null";
    options.output = root() / (station + ".out");
    options.error = root() / (station + ".err");
    environment.push_back("PATH=/usr/bin:/bin");
    environment.push_back("VURO_SETTINGS=" + settings_folder().string());
    environment.push_back("VURO_NOW=25013109301542");
    environment.push_back("ODBCINI=" + (root() / "odbc.ini").string());
    vuro::test::add_sanitizer_environment(environment);
    // getenv gives null when DISPLAY is unset, and a std::string must not be built from null.
    if (const char* display = std::getenv("DISPLAY"))
        environment.push_back("DISPLAY=" + std::string(display));
    options.environment = environment;
    return runtime::spawn(vuro::test::built_program("sumbro"),
                          {std::string(community), "12", "0000", "00025", "00080",
                           "Maple Grove Owners Association", std::string(access)},
                          options)
        .pid;
}

Outcome SumbroRun::collect(pid_t child, const std::string& station) const {
    Outcome outcome;
    // Waiting comes first, because the files are complete only once the child has ended.
    outcome.exit_code = runtime::wait_for(child);
    outcome.errors = vuro::test::read_file(root() / (station + ".err"));
    std::istringstream err(outcome.errors);
    Box box;
    std::string answer;
    // Four lines make one box: title, two text lines and the answer, which is read but not kept.
    // An incomplete group at the end is dropped, so nine lines give two boxes.
    while (std::getline(err, box.title) && std::getline(err, box.line_1) &&
           std::getline(err, box.line_2) && std::getline(err, answer))
        outcome.boxes.push_back(box);
    std::istringstream transcript(vuro::test::read_file(root() / "transcript"));
    for (std::string line; std::getline(transcript, line);)
        if (!line.empty())
            outcome.transcript.push_back(nlohmann::json::parse(line));
    return outcome;
}

} // namespace vuro::bank::testing
