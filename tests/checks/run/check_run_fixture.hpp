// End-to-end runs of build/bin/tavrel: a folder per test with a settings store, an
// installation folder (panel and form files, the check-register stand-in) and a working
// folder holding the small community "12" of tests/checks/run/community, loaded with hostdata.
// The run's clock is fixed (25-01-31 09:30:15.42), so its first work file is ZK301542.DAT.
#pragma once

#include "platform/print/call_log.hpp"
#include "tests/support/check_run_request.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace vuro::checks::testing {

using Json = nlohmann::json;

inline constexpr std::string_view k_now = "25013109301542";

// The print library's calls of the signature step of layouts "6" and "8", without and with a
// signature shift, and of the closing step before the end of the job.
inline const std::vector<int> k_signature_step = {5, 0, 8, 7, 8, 7, 87};
inline const std::vector<int> k_shifted_signature_step = {5, 0, 8, 7, 8, 36, 7, 8, 7, 8, 36, 7, 87};
inline const std::vector<int> k_closing_step = {5, 15, 12, 87};
// The pages of a request saved as one part of the job: its file reserved, then saved.
inline const std::vector<int> k_saved_part = {3, 3};
// The codes of `count` page calls.
inline std::vector<int> page_calls(std::size_t count) {
    return std::vector<int>(count, 1);
}
// The parts one after the other.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts);

using test::print_options;
using test::RequestLine;

// The community's request as a check run of its four checks from 001001 on leaves it.
inline const RequestLine k_printed{.work_file_path = "12\\ZK301542.DAT",
                                   .first_check = "001001",
                                   .last_check = "001005",
                                   .count = "000004",
                                   .total = "000004239.62",
                                   .status_word = "PRINTED",
                                   .status_code = "7"};

// The request as a run in `mode` marks it failed with `word` ("FILE ERR", "NO MICR") before
// its run: outside mode "7 " with zero count and total.
inline RequestLine marked(RequestLine request, std::string_view word, std::string_view mode) {
    if (mode != "7 ") {
        request.count = "000000";
        request.total = "000000000.00";
    }
    request.status_word = word;
    request.status_code = "9";
    return request;
}

// A voucher of the request's community as hostdata loads it.
struct Voucher {
    std::string vendor;
    std::string number;
    std::string amount; // "123.45"
    std::string bank = "01";
    std::string status = "1";
    std::string payment = "0.00";

    Json json() const;
};

struct Outcome {
    int exit_code = -1;
    std::string err;
};

class CheckRunTest : public ::testing::Test {
  public:
    CheckRunTest();
    ~CheckRunTest() override;

    std::filesystem::path root() const { return m_root; }
    std::filesystem::path work() const { return m_root / "work"; }
    std::filesystem::path install() const { return m_root / "install"; }
    // The operating-system path of a host path of the working folder ("12\APOPEN.DAT").
    std::filesystem::path host_file(std::string_view host_path) const;

    // Replaces a host file of the working folder by the records given.
    void load(std::string_view host_path, std::string_view layout,
              const std::vector<Json>& records);
    void load_vouchers(const std::vector<Voucher>& vouchers);
    // Replaces the community's payees and vouchers by `count` payees of one voucher each on
    // bank "01": `count` checks.
    void load_payees(int count);
    // Loads the community's file of that name ("APOPEN") as tests/checks/run/community has it,
    // into the data folder `folder`.
    void load_community_file(std::string_view name, std::string_view folder = "12");
    // The same from the file NAME.jsonl of the folder `source`.
    void load_file_of(const std::filesystem::path& source, std::string_view name,
                      std::string_view folder = "12");
    // Loads every file of the community into the data folder `folder` ("13").
    void load_community(std::string_view folder);
    // Removes a data file with its companion files.
    void remove_file(std::string_view host_path) const;
    std::vector<Json> dump(std::string_view host_path, std::string_view layout) const;
    // The voucher of that number, as the file holds it.
    Json voucher(std::string_view number) const;
    std::string last_check_used(std::string_view bank = "01") const;

    // The request file is REQ.TXT in the working folder unless `file` names another.
    void write_requests(const std::vector<RequestLine>& requests,
                        std::string_view file = "REQ.TXT") const;
    // The request file's lines, each padded to 139 bytes.
    std::vector<std::string> requests(std::string_view file = "REQ.TXT") const;
    bool request_file_exists() const;

    // The build of tavrel that run, start and run_traced start ("tavrel" unless set).
    void use_program(std::string name) { m_program = std::move(name); }
    // Runs tavrel in the working folder; `env` adds or replaces variables ("NAME=value").
    Outcome run(std::string_view mode, std::string_view options,
                const std::vector<std::string>& env = {}) const;
    // Starts tavrel without waiting; wait_for ends the wait.
    pid_t start(std::string_view mode, std::string_view options,
                const std::vector<std::string>& env = {},
                std::string_view request_file = "REQ.TXT") const;
    Outcome wait_for(pid_t pid) const;
    // Runs tavrel under strace with `trace` (its options, such as a fault to inject into a
    // system call: "-e", "inject=rename:error=EIO:when=1"); false in `traced` when strace
    // cannot trace here, and the test is then skipped by its caller.
    Outcome run_traced(const std::vector<std::string>& trace, std::string_view mode,
                       std::string_view options, const std::vector<std::string>& env = {}) const;
    // Whether strace can trace a child on this machine.
    static bool tracing_works();

    // A file of the installation's signature folder "MSIGNED\".
    void put_signature_file(std::string_view name, std::string_view bytes) const;
    // The two signature image names of bank account "01"'s MICR record.
    void set_bank_images(std::string_view first, std::string_view second);
    // The PDF files that the runs' jobs wrote, by name.
    std::vector<std::filesystem::path> printed_pdfs() const;
    // The check numbers on the pages of a PDF of layout 6, one per page ("" for a page that
    // shows none), as a reader of the PDF finds them on the check face.
    static std::vector<std::string> check_numbers_of(const std::filesystem::path& pdf);

    std::vector<print::LoggedCall> print_calls() const;
    // The function codes of the calls, in order.
    std::vector<int> print_codes() const;
    // The page images that the page calls carried, in order (form `form_id`).
    std::vector<std::string> printed_pages() const;
    // The check-register stand-in's log: one "mode path" line per call.
    std::vector<std::string> register_program_calls() const;
    // The page records of a work file, each padded to 4,000 bytes.
    std::vector<std::string> work_file_pages(std::string_view host_path) const;

  private:
    std::vector<std::string> environment(const std::vector<std::string>& extra) const;

    std::filesystem::path m_root;
    std::string m_program = "tavrel";
};

// The text of a field ("face", "stub1" or "stub2" part) of a page image of a layout.
std::string page_field(std::string_view page, char layout_code, std::string_view part,
                       std::string_view name);

} // namespace vuro::checks::testing
