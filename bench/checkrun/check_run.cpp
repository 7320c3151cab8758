/*
 * Lays out a folder for a check run, runs the tavrel program on it as a child process and gathers
 * the time, the check count and the page records. lay_out_check_run has to come first:
 * run_check_run replaces the work folder with a copy of the pristine one, so repeated runs start
 * from the same data. The results come from files in the work folder, where the request record
 * holds the status, the count and the path of the work file with the pages.
 */
#include "bench/checkrun/check_run.hpp"

#include "checks/run/printing/work_file.hpp"
#include "host/sample/request_file.hpp"
#include "platform/files/file.hpp"
#include "platform/runtime/spawn.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vuro::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs tavrel in the working folder and waits for it; its exit code.
int run_tavrel(const fs::path& root) {
    const fs::path program = fs::path(VURO_BIN_DIR) / "tavrel";
    // Besides these two settings the list takes over PATH, HOME and LANG where they are set, and
    // nothing else from this process.
    std::vector<std::string> env = {"VURO_SETTINGS=" + (root / "settings").string(),
                                    "VURO_PRINTER=pdf:" + (root / "prints-run").string()};
    for (const char* name : {"PATH", "HOME", "LANG"})
        if (const char* value = std::getenv(name))
            env.push_back(std::string(name) + "=" + value);
    const fs::path out = root / "tavrel.out";
    runtime::SpawnOptions spawn_options;
    spawn_options.working_folder = root / "work";
    spawn_options.output = out;
    spawn_options.error = out; // one file for both, in order
    spawn_options.environment = env;
    // REQUESTS.TXT is a relative name and is found because the child works in the work folder.
    // check_run_command spells out the same arguments and must change together with these.
    const runtime::Spawned child = runtime::spawn(
        program, {"5 ", "REQUESTS.TXT", run_options(), "00025", "00080"}, spawn_options);
    if (child.pid < 0)
        throw std::runtime_error("cannot start " + program.string());
    const int status = runtime::wait_for(child.pid);
    return status >= 128 ? -1 : status;
}

std::string read_request(const fs::path& work) {
    files::File file((work / "REQUESTS.TXT").string(),
                     files::FileSpec::line_sequential(records::request::k_length));
    std::string record(records::request::k_length, ' ');
    if (!file.open(files::OpenMode::input).successful() || !file.read_next(record).successful())
        throw std::runtime_error("the request file cannot be read back");
    return record;
}

std::vector<std::string> read_pages(const fs::path& work, std::string_view host_path) {
    // The empty last part gives the folder a trailing separator, so the path from the request can
    // be appended as text: /r/work and 12/X.DAT give /r/work/12/X.DAT.
    files::File file((work / "").string() + std::string(records::trimmed(host_path)),
                     files::FileSpec::line_sequential(checks::k_page_record_length));
    if (!file.open(files::OpenMode::input).successful())
        throw std::runtime_error("the work file cannot be opened");
    std::vector<std::string> pages;
    std::string record(checks::k_page_record_length, ' ');
    while (file.read_next(record).successful())
        pages.push_back(record);
    return pages;
}

} // namespace

fs::path temporary_root(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp overwrites the six X in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

void lay_out_check_run(const fs::path& root, CommunitySize size) {
    const fs::path source = VURO_SOURCE_DIR;
    fs::create_directories(root / "install" / "MSIGNED");
    // copy_file refuses an existing target, so the root must not hold an earlier layout.
    fs::copy_file(source / "host/forms/PRINT.PAN", root / "install" / "PRINT.PAN");
    fs::copy_file(source / "host/standins/VURO.PAN", root / "install" / "VURO.PAN");
    fs::create_directories(root / "settings");
    // Seen from the work folder, where tavrel runs, ../install/ is the install folder made above.
    std::ofstream(root / "settings" / "HKCU.reg")
        << "[Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\n"
        << "\"Install\"=\"../install/\"\n";
    make_community(root / "pristine", source / "host/sample/12", size);
    const std::vector<sample::Request> requests = {{"12", "01"}};
    sample::write_request_file((root / "pristine" / "REQUESTS.TXT").string(), requests);
}

std::string run_options() {
    // These 11 characters have the date 261231 at offset 5; blanks fill the rest up to 80.
    std::string options = " 0N  261231";
    options.resize(80, ' ');
    return options;
}

std::string check_run_command(const fs::path& root) {
    // The quotes keep the blanks in the mode and in the padded options, which the shell would
    // otherwise drop or split at.
    return "cd " + (root / "work").string() + " && VURO_SETTINGS=" + (root / "settings").string() +
           " VURO_PRINTER=pdf:" + (root / "prints-run").string() + " " + VURO_BIN_DIR +
           "/tavrel '5 ' REQUESTS.TXT '" + run_options() + "' 00025 00080";
}

CheckRun run_check_run(const fs::path& root) {
    // Clearing both folders lets the copy below meet no existing files and leaves only this run's
    // output in prints-run.
    for (const char* folder : {"work", "prints-run"})
        fs::remove_all(root / folder);
    fs::copy(root / "pristine", root / "work", fs::copy_options::recursive);
    CheckRun run;
    // The clock starts after the copy and stops before the results are read, so only the child's
    // start, run and end are timed.
    const Clock::time_point start = Clock::now();
    const int exit_code = run_tavrel(root);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::string request = read_request(root / "work");
    namespace rq = records::request;
    // Both signs are needed: an exit code of 0 with another status word still counts as a failure.
    if (exit_code != 0 ||
        records::trimmed(records::get_text(request, rq::status_word)) != "PRINTED")
        throw std::runtime_error("the check run did not print (exit " + std::to_string(exit_code) +
                                 "); see " + (root / "tavrel.out").string());
    // A count that does not parse as digits becomes 0 and does not fail the run.
    run.checks = records::parse_digits(records::get_text(request, rq::check_count)).value_or(0);
    run.page_images = read_pages(root / "work", records::get_text(request, rq::work_file_path));
    return run;
}

} // namespace vuro::bench
