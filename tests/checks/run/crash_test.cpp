// A check run killed at random moments and at chosen system calls, or cut off by a power cut
// (tests/support/power_cut.cpp) at each of its syncs and at random moments: after each a start
// that settles what the dead run left, a consistency check of the community, and a rerun that
// finishes the work. The suite kills a handful of runs; VURO_CRASH_KILLS=N (see
// scripts/crash-test.sh) kills N and prints "N of N consistent".
#include "tests/checks/run/check_run_fixture.hpp"
#include "tests/support/test_support.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;

const std::string k_check_run = print_options('0', "250131");
const std::string k_nothing_selected = print_options('0', "250131");
// Payees (checks) of the killed run: a few dozen in the suite, a few hundred in full.
int payees() {
    return std::getenv("VURO_CRASH_KILLS") ? 250 : 40;
}
// Payees of a run cut by a power cut: enough for two batches of checks noted ahead.
constexpr int k_power_cut_payees = 12;

// A kill: at the Nth call of a system call (through strace), or after a delay.
struct Kill {
    std::string syscall; // empty: a timed kill
    int nth = 0;
    double fraction = 0; // of an uninterrupted run's time, for a timed kill
    std::string text() const {
        std::ostringstream out;
        if (syscall.empty())
            out << "kill at " << static_cast<int>(fraction * 100) << "% of the run";
        else
            out << "kill at " << syscall << " #" << nth;
        return out.str();
    }
};

class CrashTest : public CheckRunTest {
  protected:
    // The community with `count` payees of one voucher each on bank "01", loaded once and
    // copied afresh for each run.
    void lay_out(int count = payees()) {
        fs::remove_all(work() / "12");
        fs::remove_all(root() / "prints");
        m_printed.clear();
        const fs::path loaded = root() / ("community-" + std::to_string(count));
        if (!fs::exists(loaded)) {
            fs::create_directories(work() / "12");
            for (const char* name :
                 {"COMPFI", "SYCTLF", "COAFIL", "VENACT", "APCHKF", "CSHACT", "CSHKRN", "GLTRXS"})
                load_community_file(name);
            load_payees(count);
            fs::copy(work() / "12", loaded, fs::copy_options::recursive);
            return;
        }
        fs::copy(loaded, work() / "12", fs::copy_options::recursive);
    }

    // One request for bank "01", not selected: a run in mode "8 " passes it over.
    void write_request() { write_requests({RequestLine{.selected = " "}}); }

    // Settles what a killed run left: a run that treats no request.
    void recovering_start() {
        const Outcome out = run("8 ", k_nothing_selected, m_settling_env);
        EXPECT_EQ(out.exit_code, 0) << out.err;
    }

    // Every voucher marked paid has a standing register record of its number; no register
    // number is above the bank's last check used; every printed request has a PDF that holds
    // exactly its checks, and every PDF is one of them (no payee paid twice); no number is on
    // two PDFs; nothing of a dead run is left.
    // `finished`: every voucher is paid.
    std::string inconsistency(bool finished) {
        std::ostringstream why;
        std::set<std::string> standing;
        std::string highest;
        for (const Json& r : dump("12\\APCHKF.DAT", "APCHKF")) {
            const std::string number = r["REGISTER_CHECK_NUMBER"];
            if (r["REGISTER_STATUS_CODE"] == "6")
                standing.insert(number);
            highest = std::max(highest, number);
        }
        const std::string last_used = last_check_used("01");
        if (!highest.empty() && highest > last_used)
            why << "register number " << highest << " above the last check used " << last_used
                << "; ";
        std::size_t unpaid = 0;
        for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN")) {
            if (v["VOUCHER_BANK_CODE"] != "01" || v["VOUCHER_STATUS"] != "1")
                continue;
            const std::string paid = v["PAID_CHECK_NUMBER"];
            if (v["PAID_MARK"] != "1") {
                ++unpaid;
                continue;
            }
            if (!standing.contains(paid))
                why << "voucher " << v["VOUCHER_NUMBER"] << " paid by " << paid
                    << " without a register record; ";
        }
        if (finished && unpaid > 0)
            why << unpaid << " vouchers left unpaid; ";

        for (const std::string& line : requests())
            if (line.substr(119, 11) == "PRINTED   7")
                m_printed.insert(line);
        std::map<std::string, fs::path> on_pdf; // check number -> PDF
        std::multiset<std::vector<std::string>> pdf_numbers;
        for (const fs::path& pdf : printed_pdfs()) {
            std::vector<std::string> numbers = check_numbers_of(pdf);
            for (const std::string& n : numbers) {
                if (on_pdf.contains(n))
                    why << "check " << n << " on " << on_pdf[n].filename() << " and "
                        << pdf.filename() << "; ";
                on_pdf[n] = pdf;
            }
            pdf_numbers.insert(std::move(numbers));
        }
        std::set<std::vector<std::string>> printed_numbers;
        for (const std::string& line : m_printed) {
            std::vector<std::string> expected;
            for (int n = std::stoi(line.substr(89, 6)); n < std::stoi(line.substr(95, 6)); ++n)
                expected.push_back(std::to_string(1'000'000 + n).substr(1));
            if (!pdf_numbers.contains(expected))
                why << "no PDF holds exactly the checks of the printed request "
                    << line.substr(89, 12) << "; ";
            printed_numbers.insert(expected);
            if (!fs::exists(host_file(std::string(records_trim(line.substr(39, 50))))))
                why << "the printed request's work file is missing; ";
        }
        for (const std::vector<std::string>& numbers : pdf_numbers)
            if (!printed_numbers.contains(numbers))
                why << "a PDF of checks " << (numbers.empty() ? "" : numbers.front()) << " to "
                    << (numbers.empty() ? "" : numbers.back()) << " is of no printed request; ";
        for (const fs::path& folder : {work() / "12", work(), root() / "prints"}) {
            if (!fs::exists(folder))
                continue;
            for (const auto& item : fs::directory_iterator(folder)) {
                const std::string name = item.path().filename().string();
                if (name.starts_with(".print-") || name.find(".new") != std::string::npos ||
                    (name.starts_with("CHKRUN") &&
                     (name.ends_with(".JNL") || name.ends_with(".JNL.lck"))) ||
                    (name.ends_with(".pdf") && fs::file_size(item.path()) == 0))
                    why << "left over: " << name << "; ";
                if (name.starts_with("ZK") && !work_file_named(name))
                    why << "work file " << name << " of no printed request; ";
            }
        }
        return why.str();
    }

    bool work_file_named(const std::string& name) const {
        for (const std::string& line : m_printed)
            if (line.substr(39, 50).find(name) != std::string::npos)
                return true;
        return false;
    }

    static std::string records_trim(std::string text) {
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // The killed run, as the kill says.
    void killed_run(const Kill& kill, double run_seconds) {
        if (!kill.syscall.empty()) {
            run_traced(
                {"-e", "inject=" + kill.syscall + ":signal=KILL:when=" + std::to_string(kill.nth)},
                "5 ", k_check_run);
            return;
        }
        const pid_t pid = start("5 ", k_check_run);
        std::this_thread::sleep_for(std::chrono::duration<double>(kill.fraction * run_seconds));
        ::kill(pid, SIGKILL);
        wait_for(pid);
    }

    // Kills, settles, checks and reruns; the inconsistencies found, "" when none.
    std::string survive(const Kill& kill, double run_seconds) {
        lay_out();
        write_request();
        killed_run(kill, run_seconds);
        return settled();
    }

    // The run of the power-cut build with `env`, in a community of k_power_cut_payees.
    Outcome power_cut_run(const std::vector<std::string>& env) {
        lay_out(k_power_cut_payees);
        write_request();
        return run("5 ", k_check_run, env);
    }

    // The runs after a power cut go on with the power-cut build without a cut, whose syncs
    // do not wait for the disk.
    void settle_on_model() {
        use_program("tavrel_power_cut");
        m_settling_env = {"VURO_POWER_CUT_COUNT=/dev/null"};
    }

    // The settling start after a dead run, the checks and the rerun; the inconsistencies
    // found, "" when none.
    std::string settled() {
        recovering_start();
        std::string why = inconsistency(false);
        if (!why.empty())
            return "after the recovering start: " + why;
        write_request();
        const Outcome rerun = run("5 ", k_check_run, m_settling_env);
        if (rerun.exit_code != 0)
            return "the rerun ended with " + std::to_string(rerun.exit_code) + ": " + rerun.err;
        why = inconsistency(true);
        return why.empty() ? "" : "after the rerun: " + why;
    }

    // The time of a run that is not killed.
    double uninterrupted_run() {
        lay_out();
        write_request();
        const auto started = std::chrono::steady_clock::now();
        const Outcome out = run("5 ", k_check_run);
        EXPECT_EQ(out.exit_code, 0) << out.err;
        EXPECT_EQ(inconsistency(true), "");
        EXPECT_EQ(m_printed.size(), 1u);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    std::set<std::string> m_printed;         // request records marked printed so far
    std::vector<std::string> m_settling_env; // of the runs that settle and finish
};

std::vector<Kill> kills(int count, unsigned seed) {
    // Chosen points first: the renames that put the journal, the PDF and the request file in
    // place, the syncs around them, and writes of the data files and of the pages.
    std::vector<Kill> all = {{"rename", 2}, {"rename", 3},     {"fsync", 2},
                             {"fsync", 5},  {"pwrite64", 150}, {"write", 30}};
    for (int n = 1; static_cast<int>(all.size()) < count / 2; ++n) {
        all.push_back({"pwrite64", 40 * n});
        all.push_back({"write", 9 * n});
        if (n <= 8)
            all.push_back({"fsync", n});
        if (n <= 4)
            all.push_back({"rename", n});
    }
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.05, 1.0);
    all.resize(std::min<std::size_t>(all.size(), static_cast<std::size_t>(count - 2)));
    while (static_cast<int>(all.size()) < count)
        all.push_back({"", 0, moment(random)});
    return all;
}

// A power cut at every sync of a run, before the sync is made, and at random writes of its
// data files with a random part of what was not synced kept (the disk writing back on its
// own, in any order between files).
TEST_F(CrashTest, EveryPowerCutIsSettledConsistentlyAndFinishedByTheNext) {
    settle_on_model();
    const fs::path counts = root() / "power-cut.counts";
    const Outcome whole = power_cut_run({"VURO_POWER_CUT_COUNT=" + counts.string()});
    ASSERT_EQ(whole.exit_code, 0) << whole.err;
    ASSERT_EQ(inconsistency(true), "");
    std::istringstream counted(vuro::test::read_file(counts));
    std::string word;
    long syncs = 0, writes = 0;
    counted >> word >> syncs >> word >> writes;
    ASSERT_GT(syncs, 0);
    std::vector<std::vector<std::string>> cuts;
    for (long n = 1; n <= syncs; ++n)
        cuts.push_back({"VURO_POWER_CUT=sync:" + std::to_string(n)});
    std::mt19937 random(29);
    std::uniform_int_distribution<long> moment(1, writes);
    for (int n = 0; n < 8; ++n)
        cuts.push_back({"VURO_POWER_CUT=write:" + std::to_string(moment(random)),
                        "VURO_POWER_CUT_SEED=" + std::to_string(n)});
    for (const std::vector<std::string>& cut : cuts) {
        const Outcome out = power_cut_run(cut);
        const std::string why = settled();
        EXPECT_EQ(why, "") << cut.front() << (cut.size() > 1 ? " " + cut.back() : "") << "\n"
                           << out.err;
    }
}

TEST_F(CrashTest, EveryKilledRunIsSettledConsistentlyAndFinishedByTheNext) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    const char* wanted = std::getenv("VURO_CRASH_KILLS");
    const int count = wanted ? std::atoi(wanted) : 8;
    const unsigned seed = wanted ? std::random_device{}() : 10;
    const double run_seconds = uninterrupted_run();
    int consistent = 0;
    const std::vector<Kill> planned = kills(count, seed);
    for (const Kill& kill : planned) {
        const std::string why = survive(kill, run_seconds);
        EXPECT_EQ(why, "") << kill.text();
        if (why.empty())
            ++consistent;
    }
    std::cout << consistent << " of " << planned.size() << " consistent (seed " << seed << ")\n";
}

} // namespace
} // namespace vuro::checks::testing
