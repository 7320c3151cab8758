// The check run end to end beside the rendering of its pages alone. A generated community of
// PAYEES payees with VOUCHERS_PER_PAYEE selected vouchers each; one request in run mode "5 "
// run by the real tavrel and timed whole (start, every file operation, the work file, the
// print job and its PDF); then the pages of its work file printed again in this process
// through the print library with the same page calls and the same PDF writer, timed alone.
// Each of ROUNDS rounds runs both on a fresh copy of the community; the best of each is what
// counts, as other work on the machine only ever adds time. Figures are printed as
// `checkrun.NAME: VALUE` lines; peak_rss_mb is the largest resident size a check run reached.
//
//   checkrun_bench [PAYEES [VOUCHERS_PER_PAYEE [ROUNDS [FOLDER [prepare]]]]]
//
// Defaults 10,000, 3 and 3 in a temporary folder that is removed afterwards; a FOLDER given is
// kept (its PDFs can be looked at). With "prepare" the folder is only laid out, and the command
// that runs the check run on it is printed, for a profiler to run.
#include "bench/checkrun/community.hpp"
#include "checks/run/print_session.hpp"
#include "host/sample/request_file.hpp"
#include "platform/files/file.hpp"
#include "platform/print/print_library.hpp"
#include "platform/runtime/spawn.hpp"
#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>


namespace {

using namespace vuro;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t k_page_record_length = 4000;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

fs::path temporary_root() {
    std::string pattern = (fs::temp_directory_path() / "vuro-checkrun-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

void lay_out_installation(const fs::path& root) {
    const fs::path source = VURO_SOURCE_DIR;
    fs::create_directories(root / "install" / "MSIGNED");
    fs::copy_file(source / "host/forms/PRINT.PAN", root / "install" / "PRINT.PAN");
    fs::copy_file(source / "host/standins/VURO.PAN", root / "install" / "VURO.PAN");
    fs::create_directories(root / "settings");
    std::ofstream(root / "settings" / "HKCU.reg")
        << "[Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\n"
        << "\"Install\"=\"../install/\"\n";
}

// Runs tavrel in the working folder and waits for it; its exit code.
int run_tavrel(const fs::path& root, const std::string& options) {
    const fs::path program = fs::path(VURO_BIN_DIR) / "tavrel";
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
    const runtime::Spawned child = runtime::spawn(
        program, {"5 ", "REQUESTS.TXT", options, "00025", "00080"}, spawn_options);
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
    files::File file((work / "").string() + std::string(records::trimmed(host_path)),
                     files::FileSpec::line_sequential(k_page_record_length));
    if (!file.open(files::OpenMode::input).successful())
        throw std::runtime_error("the work file cannot be opened");
    std::vector<std::string> pages;
    std::string record(k_page_record_length, ' ');
    while (file.read_next(record).successful())
        pages.push_back(record);
    return pages;
}

// The pages printed as tavrel prints them: one job on "PRINT.PAN", one page call each.
double render_alone(const fs::path& root, const std::vector<std::string>& pages) {
    print::PrintOptions options;
    options.install_folder = (root / "install").string() + "/";
    options.working_folder = root / "work";
    options.printer = "pdf:" + (root / "prints-render").string();
    print::PrintLibrary library(options);
    std::int32_t return_code = 0;
    checks::PrintSession session(library, return_code);
    const Clock::time_point start = Clock::now();
    if (session.open_job(0, [] {}) != checks::JobStart::ready)
        throw std::runtime_error("the print job does not start");
    for (const std::string& page : pages)
        session.print_page("MCRVSN", page);
    session.end_job();
    const double elapsed = seconds_since(start);
    if (library.outputs().size() != 1)
        throw std::runtime_error("the rendering wrote no PDF");
    return elapsed;
}

double pdf_megabytes(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            return static_cast<double>(entry.file_size()) / 1e6;
    return 0;
}

struct Round {
    double whole = 0;     // the check run
    double rendering = 0; // its pages alone
    std::int64_t checks = 0;
    std::size_t pages = 0;
};

// One round on a fresh copy of the community in `root`/pristine.
Round run_round(const fs::path& root, const std::string& options) {
    for (const char* folder : {"work", "prints-run", "prints-render"})
        fs::remove_all(root / folder);
    fs::copy(root / "pristine", root / "work", fs::copy_options::recursive);
    Round round;
    const Clock::time_point start = Clock::now();
    const int exit_code = run_tavrel(root, options);
    round.whole = seconds_since(start);
    const std::string request = read_request(root / "work");
    namespace rq = records::request;
    if (exit_code != 0 ||
        records::trimmed(records::get_text(request, rq::status_word)) != "PRINTED")
        throw std::runtime_error("the check run did not print (exit " + std::to_string(exit_code) +
                                 "); see " + (root / "tavrel.out").string());
    round.checks = records::parse_digits(records::get_text(request, rq::check_count)).value_or(0);
    const std::vector<std::string> pages =
        read_pages(root / "work", records::get_text(request, rq::work_file_path));
    round.pages = pages.size();
    round.rendering = render_alone(root, pages);
    return round;
}

} // namespace

int main(int argc, char** argv) {
    try {
        bench::CommunitySize size;
        if (argc > 1)
            size.payees = std::stoul(argv[1]);
        if (argc > 2)
            size.vouchers_per_payee = std::stoul(argv[2]);
        const unsigned long rounds = argc > 3 ? std::max(1ul, std::stoul(argv[3])) : 3;
        const bool keep = argc > 4;
        const fs::path root = keep ? fs::absolute(argv[4]) : temporary_root();
        if (keep) {
            fs::remove_all(root);
            fs::create_directories(root);
        }

        const Clock::time_point start = Clock::now();
        lay_out_installation(root);
        bench::make_community(root / "pristine", fs::path(VURO_SOURCE_DIR) / "host/sample/12",
                              size);
        const std::vector<sample::Request> requests = {{"12", "01"}};
        sample::write_request_file((root / "pristine" / "REQUESTS.TXT").string(), requests);
        std::printf("checkrun.payees: %zu\ncheckrun.vouchers: %zu\ncheckrun.generate_s: %.2f\n",
                    size.payees, size.payees * size.vouchers_per_payee, seconds_since(start));

        // Layout 6, no signature images, check date 26-12-31.
        std::string options = " 0N  261231";
        options.resize(80, ' ');
        if (keep && argc > 5 && std::string_view(argv[5]) == "prepare") {
            fs::copy(root / "pristine", root / "work", fs::copy_options::recursive);
            std::printf("cd %s && VURO_SETTINGS=%s VURO_PRINTER=pdf:%s %s/tavrel '5 ' REQUESTS.TXT "
                        "'%s' 00025 00080\n",
                        (root / "work").c_str(), (root / "settings").c_str(),
                        (root / "prints-run").c_str(), VURO_BIN_DIR, options.c_str());
            return 0;
        }

        std::vector<Round> all;
        for (unsigned long n = 1; n <= rounds; ++n) {
            all.push_back(run_round(root, options));
            const Round& round = all.back();
            std::printf("checkrun.round_%lu.whole_s: %.3f\ncheckrun.round_%lu.rendering_s: %.3f\n"
                        "checkrun.round_%lu.ratio: %.3f\n",
                        n, round.whole, n, round.rendering, n, round.whole / round.rendering);
            std::fflush(stdout);
        }
        Round best = all.front();
        std::vector<double> ratios;
        for (const Round& round : all) {
            best.whole = std::min(best.whole, round.whole);
            best.rendering = std::min(best.rendering, round.rendering);
            ratios.push_back(round.whole / round.rendering);
        }
        std::sort(ratios.begin(), ratios.end());
        const std::size_t middle = ratios.size() / 2;
        const double median = ratios.size() % 2 ? ratios[middle]
                                                : (ratios[middle - 1] + ratios[middle]) / 2;
        rusage children{};
        ::getrusage(RUSAGE_CHILDREN, &children);
        std::printf("checkrun.checks: %lld\ncheckrun.pages: %zu\n",
                    static_cast<long long>(best.checks), best.pages);
        std::printf("checkrun.whole_s: %.3f\ncheckrun.checks_per_s: %.0f\n", best.whole,
                    static_cast<double>(best.checks) / best.whole);
        std::printf("checkrun.rendering_s: %.3f\ncheckrun.pages_per_s: %.0f\n", best.rendering,
                    static_cast<double>(best.pages) / best.rendering);
        // Best whole run over best rendering, and the median of each round's own ratio.
        std::printf("checkrun.ratio: %.3f\ncheckrun.ratio_median: %.3f\n",
                    best.whole / best.rendering, median);
        std::printf("checkrun.peak_rss_mb: %.1f\n", static_cast<double>(children.ru_maxrss) / 1024);
        std::printf("checkrun.pdf_mb: %.1f\ncheckrun.rendering_pdf_mb: %.1f\n",
                    pdf_megabytes(root / "prints-run"), pdf_megabytes(root / "prints-render"));
        if (!keep)
            fs::remove_all(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "checkrun_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
