// A check run at another station while the bank account window shows the account: the run
// is not held up, and the save keeps the last check number the run stored.
#include "bank/files/bank_accounts.hpp"
#include "records/layouts/cshact.hpp"
#include "tests/bank/bank_fixture.hpp"
#include "tests/bank/station_run.hpp"
#include "tests/support/check_run_request.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace vuro::bank {
namespace {

using testing::BankTest;
namespace ca = records::cshact;
namespace fs = std::filesystem;

// Sets up an installed station with a community's check run files, then lays an edit of bank
// account 01 around a check run in a separate process. The test reads the record for edit, lets
// the child finish, and rewrites the record from the now stale copy. The order matters: only a run
// that falls between read and rewrite shows whether the save merges the stored check number with
// the edited name.
class CheckRunMeeting : public BankTest {
  protected:
    CheckRunMeeting() {
        use_install_folder();
        install_panel_files();
        fs::copy_file(fs::path(VURO_SOURCE_DIR) / "host/forms/PRINT.PAN", install() / "PRINT.PAN");
        testing::load_check_run_community(work(), settings_folder());
    }

    // The exit status, or -1 when the program had not ended within a minute (then killed).
    int spawn_and_wait(const fs::path& program, const std::vector<std::string>& arguments) const {
        const pid_t pid = testing::start_at_station(work(), settings_folder(), program, arguments);
        // 6000 tries with a pause of 10 ms each give the child at least 60 seconds.
        for (int tries = 0; tries < 6000; ++tries) {
            int status = 0;
            // WNOHANG returns at once with 0 while the child still runs. A child ended by a signal
            // has no exit status and gives 128, so it cannot pass for a success.
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
};

TEST_F(CheckRunMeeting, TheSaveKeepsTheCheckNumbersOfARunMadeMeanwhile) {
    std::string bank = *stored_account("01");
    records::put_text(bank, ca::last_check_used, "000120");
    store_elsewhere(bank);
    open_files();
    records::put_text(ctx().cshact.record, ca::bank_code, "01");
    ASSERT_EQ(read_bank_for_edit(ctx()), files::status::ok);
    records::put_text(ctx().cshact.record, ca::bank_name, "First Community Bank NA");

    vuro::test::write_file(work() / "REQ.TXT", vuro::test::RequestLine{}.text() + "\r\n");
    ASSERT_EQ(spawn_and_wait(
                  vuro::test::built_program("tavrel"),
                  {"5 ", "REQ.TXT", vuro::test::print_options('0', "250131"), "00025", "00080"}),
              0)
        << vuro::test::read_file(work() / "child.err");
    const std::string after_run(records::get_text(*stored_account("01"), ca::last_check_used));
    // Both texts are six digits with leading zeros, so comparing them as text orders them as
    // numbers. Without this step a run that printed nothing would let the last expectation hold
    // trivially.
    ASSERT_GT(after_run, "000120");

    EXPECT_EQ(rewrite_bank_record(ctx()), SaveResult::stored);
    const std::string stored = *stored_account("01");
    EXPECT_EQ(records::trimmed(records::get_text(stored, ca::bank_name)),
              "First Community Bank NA");
    EXPECT_EQ(records::get_text(stored, ca::last_check_used), after_run);
}

} // namespace
} // namespace vuro::bank
