#include "tests/bank/bank_fixture.hpp"

#include "bank/files/bank_files.hpp"
#include "frame/program_start.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/gltrxs.hpp"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vuro::bank::testing {

namespace ca = records::cshact;
namespace hb = frame::host_block;

// Starts from spaces over the full length, so fields not set here stay blank. Bytes 10 to 26
// become zeros through the two fillers (11 + 6). An empty name becomes "Bank " plus the code, such
// as "Bank 03".
std::string account(std::string_view code, std::string_view name, std::string_view gl,
                    std::string_view last_check) {
    std::string record(ca::k_length, ' ');
    records::put_text(record, ca::gl_account, gl);
    records::put_text(record, ca::bank_code, code);
    records::put_text(record, ca::filler_10, std::string(11, '0'));
    records::put_text(record, ca::filler_21, std::string(6, '0'));
    // The built name is a temporary that lives until this call ends. Kept in a string_view
    // variable first, it would be gone before use.
    records::put_text(record, ca::bank_name, name.empty() ? "Bank " + std::string(code) : name);
    records::put_text(record, ca::bank_account_number, "ACCT-" + std::string(code));
    records::put_text(record, ca::last_check_used, last_check);
    records::put_text(record, ca::filler_187, "000000");
    records::put_text(record, ca::filler_194, "N");
    records::put_text(record, ca::aba_number, "071000013");
    return record;
}

// Unlike account(), this leaves the bank account number and the ABA number blank, sets the last
// check to zeros and takes the name as given, even when empty.
std::string saved_new_account(std::string_view code, std::string_view name, std::string_view gl) {
    std::string record(ca::k_length, ' ');
    records::put_text(record, ca::gl_account, gl);
    records::put_text(record, ca::bank_code, code);
    record.replace(10, 17, std::string(17, '0'));
    records::put_text(record, ca::bank_name, name);
    records::put_text(record, ca::last_check_used, "000000");
    records::put_text(record, ca::filler_187, "000000");
    records::put_text(record, ca::filler_194, "N");
    return record;
}

std::string gl_total(std::string_view gl_account, std::string_view key_rest,
                     std::string_view amount) {
    namespace gl = records::gltrxs;
    std::string record(gl::k_length, ' ');
    records::put_text(record, gl::gl_account, gl_account);
    records::put_text(record, gl::filler_8, key_rest);
    const bool negative = amount.starts_with('-');
    std::string digits(amount.substr(negative ? 1 : 0));
    digits.erase(digits.find('.'), 1);
    const std::int64_t cents = std::stoll(digits);
    records::put_signed_digits(record, gl::gl_amount, negative ? -cents : cents);
    return record;
}

std::string chart_account(std::string_view gl_account, std::string_view description) {
    std::string record(records::coafil::k_length, ' ');
    records::put_text(record, records::coafil::account_description, description);
    records::put_text(record, records::coafil::gl_account, gl_account);
    return record;
}

// Forks a child that opens the file, reads the record to lock it and then sleeps. The constructor
// returns only after the child has reported through the pipe, so the lock is in place when the
// test goes on. The record must already be on file, or the read fails and the constructor throws.
LockHolder::LockHolder(const std::string& host_path, const records::Layout& layout,
                       std::string record) {
    int ready[2];
    if (::pipe(ready) != 0)
        throw std::runtime_error("no pipe");
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ready[0]);
        // Opened after the fork, so that the handle and its lock belong to the child and not to
        // the test process.
        files::File file(host_path, files::FileSpec::of(layout));
        char ok = 0;
        if (file.open(files::OpenMode::io).successful()) {
            // A relative file is read by number, here its first record; other files take the key
            // from the record passed in.
            const files::FileStatus read = layout.organisation == records::Organisation::relative
                                               ? file.read_relative(1, record)
                                               : file.read(record);
            ok = read.successful() ? 1 : 0;
        }
        // The report goes out only after the read, since the parent treats a 1 as a lock already
        // held. The child leaves through _exit, which skips the exit handlers it inherited from
        // the test program.
        if (::write(ready[1], &ok, 1) != 1)
            ::_exit(3);
        // A caught signal ends a pause, so the loop puts the child back to sleep with the file
        // still open.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    // The parent's own write end is closed by now, so a child that dies without reporting gives
    // end of file here instead of an endless wait.
    const bool signalled = ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    if (!signalled || ok != 1)
        throw std::runtime_error("the lock holder could not lock " + host_path);
}

// The child never ends by itself, and its lock goes with the process. Waiting for it means the
// lock is released when the scope ends, so a test can save again on the next line.
LockHolder::~LockHolder() {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

BankTest::BankTest() {
    put_community();
    new_run();
}

void BankTest::put_community() const {
    std::filesystem::remove_all(work() / "12");
    std::filesystem::create_directories(work() / "12");
    std::string compfi(records::compfi::k_length, ' ');
    records::put_text(compfi, records::compfi::community_name, "Maple Grove Owners Association");
    put_file(records::compfi::k_layout, "COMPFI.DAT", {compfi});
    put_file(records::coafil::k_layout, "COAFIL.DAT",
             {chart_account("10100000", "Operating Cash"),
              chart_account("10200000", "Reserve Cash"),
              chart_account("10200010", "Reserve Cash Savings"),
              chart_account("21000000", "Prepaid Assessments")});
    put_file(records::gltrxs::k_layout, "GLTRXS.DAT", {});
}

// Replaces the context and its frame but leaves the files alone, so accounts can be seeded before
// or after it.
void BankTest::new_run(std::vector<std::optional<std::int32_t>> answers, bool sub_accounts,
                       bool access_denied) {
    // The context is built on the frame, so it goes before the frame is replaced and comes back
    // only once the block is filled.
    m_ctx.reset();
    m_frame.emplace(make_frame(frame::k_bank_setup, {}, std::move(answers)));
    records::put_text(m_frame->block, hb::community_code, "12");
    records::put_text(m_frame->block, hb::data_folder, frame::data_folder_for("12"));
    records::put_text(m_frame->block, hb::account_suffix_flag, sub_accounts ? "Y" : "N");
    records::put_text(m_frame->block, hb::access_denied_flag, access_denied ? "Y" : " ");
    m_ctx.emplace(*m_frame);
}

void BankTest::put_file(const records::Layout& layout, std::string_view file_name,
                        const std::vector<std::string>& records) const {
    files::File file(host_path(file_name), files::FileSpec::of(layout));
    ASSERT_TRUE(file.open(files::OpenMode::output).successful());
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_TRUE(file.write(records[i],
                               layout.organisation == records::Organisation::relative ? i + 1 : 0)
                        .successful());
    file.close();
}

// A file that can't be opened gives an empty list, just like an empty file. Reading without locks
// lets a test look at the file while a LockHolder is active.
std::vector<std::string> BankTest::read_file_records(const records::Layout& layout,
                                                     std::string_view file_name) const {
    files::File file(host_path(file_name), files::FileSpec::of(layout));
    std::vector<std::string> records;
    if (!file.open(files::OpenMode::input).successful())
        return records;
    std::string record(layout.length, ' ');
    while (file.read_next(record, files::Lock::none).successful())
        records.push_back(record);
    return records;
}

void BankTest::put_accounts(const std::vector<std::string>& accounts) const {
    put_file(ca::k_layout, "CSHACT.DAT", accounts);
}

void BankTest::store_elsewhere(const std::string& record) const {
    files::File file(host_path("CSHACT.DAT"), files::FileSpec::of(ca::k_layout));
    ASSERT_TRUE(file.open(files::OpenMode::io).successful());
    // The read overwrites its buffer with the record on file, so it gets a copy and the new bytes
    // stay intact for the rewrite.
    std::string stored = record;
    if (file.read(stored).successful())
        ASSERT_TRUE(file.rewrite(record).successful());
    else
        ASSERT_TRUE(file.write(record).successful());
}

void BankTest::erase_elsewhere(std::string_view code) const {
    files::File file(host_path("CSHACT.DAT"), files::FileSpec::of(ca::k_layout));
    ASSERT_TRUE(file.open(files::OpenMode::io).successful());
    // Only supplies the key; the read replaces the made-up contents with the stored ones before
    // the erase.
    std::string record = account(code);
    ASSERT_TRUE(file.read(record).successful());
    ASSERT_TRUE(file.erase(record).successful());
}

std::vector<std::string> BankTest::stored_accounts() const {
    return read_file_records(ca::k_layout, "CSHACT.DAT");
}

// Reads the file again on each call, so the answer reflects the disk at that moment. Callers that
// dereference the result directly rely on the code being on file.
std::optional<std::string> BankTest::stored_account(std::string_view code) const {
    for (const std::string& record : stored_accounts())
        if (records::get_text(record, ca::bank_code) == code)
            return record;
    return std::nullopt;
}

std::vector<std::string> BankTest::stored_codes() const {
    std::vector<std::string> codes;
    for (const std::string& record : stored_accounts())
        codes.emplace_back(records::get_text(record, ca::bank_code));
    return codes;
}

// A setup failure is reported here but does not stop the calling test, as ASSERT only leaves this
// helper.
void BankTest::open_files() {
    open_bank_files(ctx());
    ASSERT_FALSE(ctx().setup_failure);
}

// Gives the first line of each box in the order of boxes(), trimmed and without one leading
// bracket, so "[Saved" would read "Saved". The list is empty if no box was shown, so back() needs
// at least one.
std::vector<std::string> BankTest::box_texts() const {
    std::vector<std::string> texts;
    for (const frame::testing::SeenBox& box : boxes()) {
        std::string_view line = records::trimmed(box.line_1);
        if (line.starts_with('['))
            line.remove_prefix(1);
        texts.emplace_back(line);
    }
    return texts;
}

} // namespace vuro::bank::testing
