// Our whole check run beside a peer rendering the same check pages: ReportLab (Debian's
// python3-reportlab, installed by bench/peers/setup.sh) draws the pages of the run's work file
// on the same form (static print, text fields, the MICR line as E-13B rectangles from our glyph
// table plus its invisible text, fonts embedded, streams compressed) and saves one PDF. Ours is
// timed whole, as tavrel runs for the host (start, every file operation, the work file, the
// PDF); the peer only from its first font to its saved file. Best of ROUNDS each.
//
//   peers_bench [CHECKS [ROUNDS [FOLDER]]]
//
// Defaults 2,000 and 3 in a temporary folder that is removed afterwards; a FOLDER given is kept
// (both PDFs can be looked at).
//
// Prints `peers.NAME: VALUE` lines; peers.reportlab_over_ours is how many times as long the
// peer took.
#include "bench/checkrun/check_run.hpp"
#include "platform/print/fonts.hpp"
#include "platform/print/form_file.hpp"
#include "platform/print/micr_glyphs.hpp"
#include "platform/runtime/spawn.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vuro;
namespace fs = std::filesystem;

constexpr const char* k_form = "MCRVSN";

// What the peer needs to draw the pages as ours: the form, its fonts and the glyph table.
void write_setup(const fs::path& path, const fs::path& root, const fs::path& output) {
    const fs::path form_file = root / "install" / "PRINT.PAN";
    const print::FormFile forms = print::read_form_file(form_file);
    nlohmann::json setup;
    setup["form_file"] = form_file.string();
    setup["form"] = k_form;
    for (const auto& [name, pattern] : forms.fonts)
        setup["fonts"][name] = print::find_font_file(pattern).string();
    for (char c : std::string("0123456789ABCD")) {
        nlohmann::json rects = nlohmann::json::array();
        for (const print::GlyphRect& g : print::micr_glyph(c))
            rects.push_back({g.x, g.y, g.width, g.height});
        setup["glyphs"][std::string(1, c)] = rects;
    }
    setup["grid"] = print::k_micr_grid_mils;
    setup["columns"] = print::k_micr_columns;
    setup["pitch"] = print::k_micr_pitch_mils;
    setup["micr_text_size"] = print::k_micr_text_size;
    setup["output"] = output.string();
    std::ofstream(path) << setup.dump();
}

void write_pages(const fs::path& path, const std::vector<std::string>& pages, std::size_t length) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& page : pages)
        out << page.substr(0, length) << '\n';
}

// One run of the peer; the seconds it reports.
double run_reportlab(const fs::path& root) {
    const fs::path out = root / "peer" / "reportlab.out";
    runtime::SpawnOptions options;
    options.output = out;
    options.error = out;
    // Debian's interpreter, the one python3-reportlab is installed for.
    const runtime::Spawned child = runtime::spawn(
        "/usr/bin/python3",
        {(fs::path(VURO_SOURCE_DIR) / "bench/peers/reportlab_checks.py").string(),
         (root / "peer" / "setup.json").string(), (root / "peer" / "pages.txt").string()},
        options);
    if (child.pid < 0 || runtime::wait_for(child.pid) != 0)
        throw std::runtime_error("the ReportLab peer failed (is python3-reportlab installed? "
                                 "bash bench/peers/setup.sh installs it); see " +
                                 out.string());
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("seconds: "))
            return std::stod(line.substr(9));
    throw std::runtime_error("the ReportLab peer reported no time; see " + out.string());
}

} // namespace

int main(int argc, char** argv) {
    try {
        bench::CommunitySize size;
        size.payees = argc > 1 ? std::stoul(argv[1]) : 2000;
        const unsigned long rounds = argc > 2 ? std::max(1ul, std::stoul(argv[2])) : 3;
        const bool keep = argc > 3;
        const fs::path root =
            keep ? fs::absolute(argv[3]) : bench::temporary_root("vuro-peers-bench");
        if (keep) {
            fs::remove_all(root);
            fs::create_directories(root);
        }
        bench::lay_out_check_run(root, size);

        double ours = 0;
        bench::CheckRun run;
        for (unsigned long n = 1; n <= rounds; ++n) {
            run = bench::run_check_run(root);
            ours = n == 1 ? run.seconds : std::min(ours, run.seconds);
        }
        const print::Form* form =
            print::read_form_file(root / "install" / "PRINT.PAN").find(k_form);
        if (!form)
            throw std::runtime_error(std::string("no form ") + k_form);
        fs::create_directories(root / "peer");
        write_setup(root / "peer" / "setup.json", root, root / "peer" / "reportlab.pdf");
        write_pages(root / "peer" / "pages.txt", run.page_images, form->page_length);

        double peer = 0;
        for (unsigned long n = 1; n <= rounds; ++n) {
            const double seconds = run_reportlab(root);
            peer = n == 1 ? seconds : std::min(peer, seconds);
        }
        std::printf("peers.checks: %lld\npeers.pages: %zu\n", static_cast<long long>(run.checks),
                    run.page_images.size());
        std::printf("peers.ours_whole_run_s: %.3f\npeers.reportlab_rendering_s: %.3f\n", ours,
                    peer);
        std::printf("peers.reportlab_over_ours: %.2f\n", peer / ours);
        if (!keep)
            fs::remove_all(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peers_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
