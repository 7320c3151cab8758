// A MICR set-up made in the window is what the check run prints with: before it a request on
// the bank is marked "NO MICR", after it the request is printed.
#include "bank/edit/account_choices.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "records/layouts/request.hpp"
#include "tests/bank/station_run.hpp"
#include "tests/bank/windows/window_fixture.hpp"
#include "tests/support/check_run_request.hpp"

namespace vuro::bank::testing {
namespace {

namespace fs = std::filesystem;

class MicrCheckRun : public WindowTest {
  protected:
    // copy_file throws when the target exists, so these names must differ from AP.PAN, which the
    // base class has already put in the install folder.
    MicrCheckRun() {
        fs::copy_file(fs::path(VURO_SOURCE_DIR) / "host/forms/PRINT.PAN", install() / "PRINT.PAN");
        fs::copy_file(fs::path(VURO_SOURCE_DIR) / "host/standins/VURO.PAN", install() / "VURO.PAN");
        load_check_run_community(work(), settings_folder());
    }
    // Waits for the program to end, so that the files it wrote can be read as soon as this
    // returns.
    int run(const fs::path& program, const std::vector<std::string>& arguments) const {
        return runtime::wait_for(start_at_station(work(), settings_folder(), program, arguments));
    }
    // A check run in mode "5 " on bank 02 with layout 6; the request's status word.
    std::string check_run() const {
        // The request is written afresh for each run, so a status word left by an earlier run
        // cannot be taken for the new one.
        vuro::test::write_file(work() / "REQ.TXT",
                               vuro::test::RequestLine{.bank = "02"}.text() + "\r\n");
        const std::string options = vuro::test::print_options('6', "250131", ' ', '0');
        // The exit code is 0 for a request marked "NO MICR" as well as for a printed one. It shows
        // only that the run ended normally; the status word tells the two apart.
        EXPECT_EQ(
            run(vuro::test::built_program("tavrel"), {"5 ", "REQ.TXT", options, "00025", "00080"}),
            0)
            << vuro::test::read_file(work() / "child.err");
        const std::string written = vuro::test::read_file(work() / "REQ.TXT");
        return std::string(
            records::trimmed(written.substr(records::request::status_word.offset, 10)));
    }
};

TEST_F(MicrCheckRun, TheCheckRunPrintsWithTheMicrLineSetUpHere) {
    // This run has to come before the set-up. It proves that bank 02 starts without a MICR line,
    // so the later "PRINTED" is due to what the window stored.
    ASSERT_EQ(check_run(), "NO MICR");

    BankContext& ctx = start("window MCRSGN\n"
                             "type micr_segment_1 \"[XXXXXX[\"\n"
                             "type micr_routing_segment \"071000013\"\n"
                             "type micr_segment_3 \"987654321]\"\n"
                             "type bank_line_1 \"Reserve Savings Bank\"\n"
                             "press ok\n");
    const std::vector<std::string> banks = file_records(records::cshact::k_layout, "CSHACT.DAT");
    ASSERT_EQ(banks.size(), 2u);
    // The second record is bank 02, the bank named in the request. bank_account() would not do
    // here, as it builds bank 01.
    ctx.cshact.record = banks[1];
    // The mode must be change, because in add mode the window is refused until the account is
    // saved.
    ctx.edit_mode = EditMode::change;
    open_micr_window(ctx);
    EXPECT_EQ(script_errors(), "");
    ASSERT_EQ(file_records(records::cshkrn::k_layout, "CSHKRN.DAT").size(), 2u);

    EXPECT_EQ(check_run(), "PRINTED");
}

} // namespace
} // namespace vuro::bank::testing
