/*
 * Runs the check program as a child process around a temporary folder and reads back what it
 * leaves: data files, request lines, the print log and PDFs. The constructor lays out the install
 * tree, the settings and community "12"; a test then loads records, writes a request file and
 * calls run, or start and wait_for when it has work to do in between. Records go in and out as
 * JSON lines through the hostdata program. Its calls share their scratch files, so they must run
 * one after another. The destructor removes the folder, so results have to be read before the test
 * ends.
 */
#include "tests/checks/run/check_run_fixture.hpp"

#include "checks/pages/forms.hpp"
#include "platform/print/blocks.hpp"
#include "platform/runtime/spawn.hpp"
#include "tests/support/test_support.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace vuro::checks::testing {

namespace {

namespace fs = std::filesystem;

// Short lines of a work file are padded to this width, so that a field near the end of a page can
// still be cut out by its offset.
constexpr std::size_t k_page_length = 4000;

using test::built_program;
using test::read_file;
using test::write_file;

// Splits text at line ends. With pad_to 0 the lines keep their lengths; otherwise shorter ones are
// filled with blanks, and longer ones are not cut.
std::vector<std::string> lines_of(const std::string& text, std::size_t pad_to) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The carriage return has to go before padding, or it would end up inside the line with
        // blanks after it and count as one of its characters.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (pad_to > 0 && line.size() < pad_to)
            line.resize(pad_to, ' ');
        lines.push_back(line);
    }
    return lines;
}

// Returns without waiting, so the caller must collect the process. A child that reads its input
// meets the end of file at once instead of hanging on a terminal.
pid_t spawn_in(const fs::path& folder, const fs::path& program,
               const std::vector<std::string>& args, const std::vector<std::string>& env,
               const fs::path& out, const fs::path& err) {
    runtime::SpawnOptions options;
    options.working_folder = folder;
    options.input = "/dev/null";
    options.output = out;
    options.error = err;
    options.environment = env;
    return runtime::spawn(program, args, options).pid;
}

// A negative process number means that nothing was started. It is turned into -1, so a failed
// start fails the same exit code check as a failed run.
int exit_code_of(pid_t pid) {
    return pid < 0 ? -1 : runtime::wait_for(pid);
}

} // namespace

// Parts are appended in the order given, repeats included, so the result can be compared with
// codes kept in call order.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const std::vector<int>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One amount fills both the invoice and the voucher amount, while the payment amount is separate;
// a test can thus set a payment that differs from the voucher.
Json Voucher::json() const {
    return {{"VOUCHER_STATUS", status},
            {"VOUCHER_VENDOR_NUMBER", vendor},
            {"VOUCHER_NUMBER", number},
            {"VOUCHER_DATE", "250110"},
            {"INVOICE_REFERENCE", "INV-" + number},
            {"INVOICE_AMOUNT", amount},
            {"VOUCHER_AMOUNT", amount},
            {"PAYMENT_AMOUNT", payment},
            {"INVOICE_DATE", "250105"},
            {"VOUCHER_BANK_CODE", bank}};
}

CheckRunTest::CheckRunTest() {
    std::string pattern = (fs::temp_directory_path() / "vuro-checkrun-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's, so it needs a writable
    // string; tests running side by side get different folders.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    const fs::path install = m_root / "install";
    fs::create_directories(install / "APOBJ");
    fs::copy_file(fs::path(VURO_SOURCE_DIR) / "host/standins/VURO.PAN", install / "VURO.PAN");
    fs::copy_file(fs::path(VURO_SOURCE_DIR) / "host/forms/PRINT.PAN", install / "PRINT.PAN");
    fs::create_symlink(built_program("host_ackreg"), install / "APOBJ" / "ACKREG");
    write_file(m_root / "settings" / "HKCU.reg",
               "[Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\n"
               "\"Install\"=\"../install/\"\n");
    // This comes last because it runs hostdata, whose environment names the settings folder
    // written just above.
    load_community("12");
}

void CheckRunTest::load_community(std::string_view folder) {
    fs::create_directories(work() / folder);
    for (const char* name : {"COMPFI", "SYCTLF", "VENDOR", "COAFIL", "VENACT", "APOPEN", "APCHKF",
                             "CSHACT", "CSHKRN", "GLTRXS"})
        load_community_file(name, folder);
}

void CheckRunTest::load_community_file(std::string_view name, std::string_view folder) {
    load_file_of(fs::path(VURO_SOURCE_DIR) / "tests/checks/run/community", name, folder);
}

// The name serves three times: with folder "12", VENDOR reads VENDOR.jsonl, uses the layout VENDOR
// and loads 12\VENDOR.DAT.
void CheckRunTest::load_file_of(const fs::path& source, std::string_view name,
                                std::string_view folder) {
    std::vector<Json> records;
    for (const std::string& line : lines_of(read_file(source / (std::string(name) + ".jsonl")), 0))
        if (!line.empty())
            records.push_back(Json::parse(line));
    load(std::string(folder) + "\\" + std::string(name) + ".DAT", name, records);
}

// The suffixes are those of the files kept beside the data file; -wal and -shm are the names
// SQLite uses. They go with it, so a new file of the same name starts without old state. A name
// that does not exist is no error.
void CheckRunTest::remove_file(std::string_view host_path) const {
    const fs::path path = host_file(host_path);
    for (const char* suffix : {"", ".lck", "-wal", "-shm"})
        fs::remove(path.string() + suffix);
}

CheckRunTest::~CheckRunTest() {
    std::error_code ignored;
    // The error code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_root, ignored);
}

// Turns a host path into a real one: "12\APOPEN.DAT" becomes 12/APOPEN.DAT under the work folder.
// The path must not begin with a backslash, since it would become absolute and replace the work
// folder.
fs::path CheckRunTest::host_file(std::string_view host_path) const {
    std::string path(host_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    return work() / path;
}

// The records given become the file's whole content, so an empty list empties the file. hostdata
// receives the host path as it stands and runs in the work folder.
void CheckRunTest::load(std::string_view host_path, std::string_view layout,
                        const std::vector<Json>& records) {
    std::string text;
    for (const Json& record : records)
        text += record.dump() + "\n";
    const fs::path input = m_root / "load.jsonl";
    write_file(input, text);
    const pid_t pid =
        spawn_in(work(), built_program("hostdata"),
                 {"load", std::string(host_path), std::string(layout), input.string()},
                 environment({}), m_root / "hostdata.out", m_root / "hostdata.err");
    // A failed assertion leaves just this function; the calling helper or test goes on with its
    // next step.
    ASSERT_EQ(exit_code_of(pid), 0) << read_file(m_root / "hostdata.err");
}

void CheckRunTest::load_vouchers(const std::vector<Voucher>& vouchers) {
    std::vector<Json> records;
    for (const Voucher& v : vouchers)
        records.push_back(v.json());
    load("12\\APOPEN.DAT", "APOPEN", records);
}

// Gives each payee one voucher, numbered alike: n = 0 is vendor 100000 with voucher 200000 for
// 10.25, and n = 3 is vendor 100003 with voucher 200003 for 13.25. Numbers keep six digits up to a
// count of 800,000. The vendors and vouchers loaded before are replaced.
void CheckRunTest::load_payees(int count) {
    std::vector<Json> vendors;
    std::vector<Voucher> vouchers;
    for (int n = 0; n < count; ++n) {
        const std::string number = std::to_string(100'000 + n);
        vendors.push_back({{"VENDOR_NUMBER", number},
                           {"FILLER_18", "P"},
                           {"VENDOR_NAME", "Payee " + number},
                           {"VENDOR_ADDRESS_1", "1 Main St"},
                           {"VENDOR_ADDRESS_2", "Springfield IL 62701"},
                           {"ONE_CHECK_PER_VOUCHER_FLAG", "N"}});
        vouchers.push_back({number, std::to_string(200'000 + n), std::to_string(10 + n) + ".25"});
    }
    load("12\\VENDOR.DAT", "VENDOR", vendors);
    load_vouchers(vouchers);
}

std::vector<Json> CheckRunTest::dump(std::string_view host_path, std::string_view layout) const {
    const pid_t pid = spawn_in(work(), built_program("hostdata"),
                               {"dump", std::string(host_path), std::string(layout)},
                               environment({}), m_root / "hostdata.out", m_root / "hostdata.err");
    // A fatal assertion cannot be used in a function that returns a value, so after a failure the
    // lines that were written are still parsed and returned.
    EXPECT_EQ(exit_code_of(pid), 0) << read_file(m_root / "hostdata.err");
    std::vector<Json> records;
    for (const std::string& line : lines_of(read_file(m_root / "hostdata.out"), 0))
        if (!line.empty())
            records.push_back(Json::parse(line));
    return records;
}

// Reads the whole file afresh on each call, so it shows the state after the latest run. An unknown
// number fails the test and gives a null value.
Json CheckRunTest::voucher(std::string_view number) const {
    for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN"))
        if (v["VOUCHER_NUMBER"] == number)
            return v;
    ADD_FAILURE() << "no voucher " << number;
    return {};
}

std::string CheckRunTest::last_check_used(std::string_view bank) const {
    for (const Json& account : dump("12\\CSHACT.DAT", "CSHACT"))
        if (account["BANK_CODE"] == bank)
            return account["LAST_CHECK_USED"];
    ADD_FAILURE() << "no bank account " << bank;
    return {};
}

// Lines end in a carriage return and line feed; requests takes both off again.
void CheckRunTest::write_requests(const std::vector<RequestLine>& requests,
                                  std::string_view file) const {
    std::string text;
    for (const RequestLine& r : requests)
        text += r.text() + "\r\n";
    write_file(work() / file, text);
}

// Padding to the full request length lets a test cut fields by position even when the line in the
// file is shorter.
std::vector<std::string> CheckRunTest::requests(std::string_view file) const {
    return lines_of(read_file(work() / file), records::request::k_length);
}

bool CheckRunTest::request_file_exists() const {
    return fs::exists(work() / "REQ.TXT");
}

// Builds the environment from nothing: of the caller's own variables just PATH, HOME and LANG pass
// through, so a setting in the developer's shell cannot change a result.
std::vector<std::string> CheckRunTest::environment(const std::vector<std::string>& extra) const {
    std::map<std::string, std::string> vars;
    for (const char* name : {"PATH", "HOME", "LANG"})
        if (const char* value = std::getenv(name))
            vars[name] = value;
    vars["VURO_SETTINGS"] = (m_root / "settings").string();
    vars["VURO_NOW"] = std::string(k_now);
    vars["VURO_PRINT_LOG"] = (m_root / "print.log").string();
    vars["VURO_PRINTER"] = "pdf:" + (m_root / "prints").string();
    vars["VURO_MSGBOX_ANSWERS"] = (m_root / "answers").string();
    std::vector<std::string> entries;
    // Later entries win, so the order matters: the sanitizer settings may replace the values
    // above, and the test's own entries may replace both.
    test::add_sanitizer_environment(entries);
    entries.insert(entries.end(), extra.begin(), extra.end());
    for (const std::string& e : entries) {
        // The split is at the first equals sign, so "ASAN_OPTIONS=detect_leaks=0" gives the value
        // "detect_leaks=0". Every entry must contain one.
        const std::size_t eq = e.find('=');
        vars[e.substr(0, eq)] = e.substr(eq + 1);
    }
    std::vector<std::string> env;
    for (const auto& [name, value] : vars)
        env.push_back(name + "=" + value);
    return env;
}

// Returns while the program is still running. Runs with different request files write separate
// error files, so two can be alive at once; their standard output goes to the same file.
pid_t CheckRunTest::start(std::string_view mode, std::string_view options,
                          const std::vector<std::string>& env,
                          std::string_view request_file) const {
    const std::string err =
        request_file == "REQ.TXT" ? "tavrel.err" : std::string(request_file) + ".err";
    return spawn_in(
        work(), built_program(m_program),
        {std::string(mode), std::string(request_file), std::string(options), "00025", "00080"},
        environment(env), m_root / "tavrel.out", m_root / err);
}

std::vector<std::string> CheckRunTest::check_numbers_of(const fs::path& pdf) {
    // The face's check number: 7.45 in from the left, its baseline 3.967 in from the top.
    runtime::SpawnOptions options;
    // At 72 dots per inch the number starts at 7.45 x 72 = 536 across and 3.967 x 72 = 286 down,
    // inside the cropped box of 530 to 600 by 268 to 292.
    options.search_path = true;
    options.input = "/dev/null";
    const fs::path out = pdf.string() + ".numbers";
    options.output = out;
    options.error = "/dev/null";
    exit_code_of(runtime::spawn("pdftotext",
                                {"-r", "72", "-x", "530", "-y", "268", "-W", "70", "-H", "24",
                                 pdf.string(), "-"},
                                options)
                     .pid);
    std::vector<std::string> numbers;
    std::string page;
    for (char c : read_file(out)) {
        // pdftotext ends each page with a form feed, so there is one entry per page, in page
        // order. A page without a number gives an empty string: digits, feed, feed makes two
        // entries, the second empty.
        if (c == '\f') {
            numbers.push_back(page);
            page.clear();
        } else if (c >= '0' && c <= '9') {
            page += c;
        }
    }
    fs::remove(out);
    return numbers;
}

// The error text is read after the program has ended, so it is complete. It comes from tavrel.err,
// which start uses for REQ.TXT; errors of a run on another request file are not in it.
Outcome CheckRunTest::wait_for(pid_t pid) const {
    Outcome outcome;
    outcome.exit_code = exit_code_of(pid);
    outcome.err = read_file(m_root / "tavrel.err");
    return outcome;
}

// Tracing can be absent or forbidden, as in some containers, so it is tried on a harmless command.
// The static keeps the answer, and the trial runs once per test process.
bool CheckRunTest::tracing_works() {
    static const bool works = [] {
        runtime::SpawnOptions options;
        options.search_path = true;
        options.input = options.output = options.error = "/dev/null";
        const pid_t pid = runtime::spawn("strace", {"-f", "-o", "/dev/null", "true"}, options).pid;
        return exit_code_of(pid) == 0;
    }();
    return works;
}

Outcome CheckRunTest::run_traced(const std::vector<std::string>& trace, std::string_view mode,
                                 std::string_view options,
                                 const std::vector<std::string>& env) const {
    std::vector<std::string> args = {"-f", "-o", "/dev/null"};
    args.insert(args.end(), trace.begin(), trace.end());
    // The double dash ends strace's own options, so the program's arguments are not read as such.
    // strace passes on the program's exit status, so the outcome reads like that of run.
    args.insert(args.end(), {"--", built_program(m_program).string(), std::string(mode), "REQ.TXT",
                             std::string(options), "00025", "00080"});
    runtime::SpawnOptions spawn;
    spawn.working_folder = work();
    spawn.input = "/dev/null";
    spawn.output = m_root / "tavrel.out";
    spawn.error = m_root / "tavrel.err";
    std::vector<std::string> traced_env = env;
    // A sanitized build's leak check cannot run under ptrace.
    traced_env.push_back("ASAN_OPTIONS=detect_leaks=0");
    // The leak setting was added last and so wins over one from the caller; the whole ASAN_OPTIONS
    // value is replaced, not merged.
    spawn.environment = environment(traced_env);
    spawn.search_path = true;
    return wait_for(runtime::spawn("strace", args, spawn).pid);
}

Outcome CheckRunTest::run(std::string_view mode, std::string_view options,
                          const std::vector<std::string>& env) const {
    return wait_for(start(mode, options, env));
}

void CheckRunTest::put_signature_file(std::string_view name, std::string_view bytes) const {
    write_file(install() / "MSIGNED" / name, std::string(bytes));
}

// Load replaces the file, so the whole list goes back, with the records of other banks unchanged.
void CheckRunTest::set_bank_images(std::string_view first, std::string_view second) {
    std::vector<Json> banks = dump("12\\CSHKRN.DAT", "CSHKRN");
    for (Json& bank : banks) {
        if (bank["BANK_CODE"] != "01")
            continue;
        bank["SIGNATURE_IMAGE_1"] = first;
        bank["SIGNATURE_IMAGE_2"] = second;
    }
    load("12\\CSHKRN.DAT", "CSHKRN", banks);
}

std::vector<fs::path> CheckRunTest::printed_pdfs() const {
    std::vector<fs::path> pdfs;
    if (fs::exists(m_root / "prints"))
        for (const fs::directory_entry& entry : fs::directory_iterator(m_root / "prints"))
            if (entry.path().extension() == ".pdf")
                pdfs.push_back(entry.path());
    // A directory is listed in no fixed order; sorting by path makes the result repeatable.
    std::ranges::sort(pdfs);
    return pdfs;
}

// A log that does not exist means that nothing was printed, and gives an empty list.
std::vector<print::LoggedCall> CheckRunTest::print_calls() const {
    if (!fs::exists(m_root / "print.log"))
        return {};
    return print::read_call_log(m_root / "print.log");
}

std::vector<int> CheckRunTest::print_codes() const {
    std::vector<int> codes;
    for (const print::LoggedCall& call : print_calls())
        codes.push_back(call.code);
    return codes;
}

std::vector<std::string> CheckRunTest::printed_pages() const {
    std::vector<std::string> pages;
    for (const print::LoggedCall& call : print_calls()) {
        if (call.code != static_cast<int>(print::FunctionCode::print_page))
            continue;
        // The block starts with a head of fixed length, and its shape tells how long the page
        // image after it is; whatever follows the image is left out.
        const print::page_block::Shape shape = print::page_block::shape_of(call.block);
        pages.push_back(call.block.substr(print::page_block::k_head_length, shape.image_length));
    }
    return pages;
}

std::vector<std::string> CheckRunTest::register_program_calls() const {
    return lines_of(read_file(work() / "ACKREG.LOG"), 0);
}

std::vector<std::string> CheckRunTest::work_file_pages(std::string_view host_path) const {
    return lines_of(read_file(host_file(host_path)), k_page_length);
}

// The part and the name together pick the field, and the first match counts. An unknown pair
// throws, so a misspelt name cannot pass for a blank field.
std::string page_field(std::string_view page, char layout_code, std::string_view part,
                       std::string_view name) {
    for (const PageField& f : page_fields(form_for_layout(layout_code)))
        if (f.part == part && f.field.name == name)
            return std::string(page.substr(f.field.offset, f.field.width));
    throw std::invalid_argument("no page field " + std::string(part) + "." + std::string(name));
}

} // namespace vuro::checks::testing
