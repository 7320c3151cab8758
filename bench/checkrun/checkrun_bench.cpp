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
#include "bench/checkrun/check_run.hpp"
#include "checks/run/printing/print_session.hpp"
#include "platform/print/print_library.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vuro;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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
Round run_round(const fs::path& root) {
    fs::remove_all(root / "prints-render");
    const bench::CheckRun run = bench::run_check_run(root);
    Round round;
    round.whole = run.seconds;
    round.checks = run.checks;
    round.pages = run.page_images.size();
    round.rendering = render_alone(root, run.page_images);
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
        const fs::path root =
            keep ? fs::absolute(argv[4]) : bench::temporary_root("vuro-checkrun-bench");
        if (keep) {
            fs::remove_all(root);
            fs::create_directories(root);
        }

        const Clock::time_point start = Clock::now();
        bench::lay_out_check_run(root, size);
        std::printf("checkrun.payees: %zu\ncheckrun.vouchers: %zu\ncheckrun.generate_s: %.2f\n",
                    size.payees, size.payees * size.vouchers_per_payee, seconds_since(start));

        if (keep && argc > 5 && std::string_view(argv[5]) == "prepare") {
            fs::copy(root / "pristine", root / "work", fs::copy_options::recursive);
            std::printf("%s\n", bench::check_run_command(root).c_str());
            return 0;
        }

        std::vector<Round> all;
        for (unsigned long n = 1; n <= rounds; ++n) {
            all.push_back(run_round(root));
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
        const double median =
            ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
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
