// sumbro end to end: the G/L account chooser and the MICR set-up opened from the bank account
// window, played on the scripted back end, the files read back.
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "tests/bank/sumbro_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using testing::account;
using testing::Outcome;
using testing::SumbroRun;

// Scripts drive the bank account window and the windows opened from it, and each test then reads
// the data files to see what was stored. A script is a sequence of window, input and expect lines,
// so its order must follow the order in which the program shows its windows. The constructor
// stores account 01 for the tests, and the two script pieces here open it from the list and leave
// the list again.
constexpr const char* k_open_account_01 =
    "window BANKBRW\nselect bank_list 1\nkey Enter\nwindow BANKM3\n";
constexpr const char* k_leave_list = "window BANKBRW\nkey Esc\n";

class ChoicesRun : public SumbroRun {
  protected:
    ChoicesRun() { put_accounts({account("01", "First Community Bank")}); }
    std::string_view gl_account_of_01() const {
        // The returned view points into this member, so it holds until the next call replaces the
        // record.
        m_stored = *stored_account("01");
        return records::get_text(m_stored, records::cshact::gl_account);
    }

  private:
    mutable std::string m_stored;
};

TEST_F(ChoicesRun, AccountChosenByButtonOrF4IsSavedWithTheBankAccount) {
    for (const char* open : {"press pick_gl_account\n", "click gl_account\nkey F4\n"}) {
        // Stores the account afresh for each way of opening the chooser. Otherwise the second
        // round could pass on the account that the first one saved.
        put_accounts({account("01", "First Community Bank")});
        const Outcome outcome = run_script(std::string(k_open_account_01) + open +
                                           "window OCXBW1\nfinish account_browser \"10200000\"\n"
                                           "window BANKM3\nexpect description \"Reserve Cash\"\n"
                                           "press save\n" +
                                           k_leave_list);
        EXPECT_TRUE(outcome.failures().empty()) << open << outcome.errors;
        EXPECT_EQ(gl_account_of_01(), "10200000") << open;
    }
}

TEST_F(ChoicesRun, AccountAddedInTheChooserIsInTheChartAndChosen) {
    // The add window is named twice because it is shown again after the save and has to be left.
    // The short number 55000 is typed, and the chooser is then finished with its full form
    // 55000000.
    const Outcome outcome =
        run_script(std::string(k_open_account_01) +
                   "press pick_gl_account\n"
                   "window OCXBW1\nfinish account_browser \"ADD\"\n"
                   "window ADDACT\ntype gl_account \"55000\"\nkey Tab\n"
                   "expect account_type \"Expense\"\n"
                   "type account_description \"Repairs\"\npress save\n"
                   "window ADDACT\npress leave\n"
                   "window OCXBW1\nfinish account_browser \"55000000\"\n"
                   "window BANKM3\nexpect description \"Repairs\"\npress save\n" +
                   k_leave_list);
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_EQ(gl_account_of_01(), "55000000");
    const std::vector<std::string> chart =
        read_file_records(records::coafil::k_layout, "COAFIL.DAT");
    // Stops the test here on a wrong count, since the next line reads the fifth record.
    ASSERT_EQ(chart.size(), 5u);
    // The 43 characters are the description at 30 (7 letters and 23 blanks), the account number at
    // 8 and the codes at 5.
    EXPECT_EQ(chart[4].substr(0, 43), "Repairs" + std::string(23, ' ') + "55000000" + "PXC 1");
}

TEST_F(ChoicesRun, MicrSetUpIsStoredAtOk) {
    // BANKM3 is closed without a save, so the stored MICR record can come only from the OK in
    // MCRSGN.
    const Outcome outcome = run_script(std::string(k_open_account_01) +
                                       "press micr\n"
                                       "window MCRSGN\nexpect bank_name \"First Community Bank\"\n"
                                       "type micr_routing_segment \"071000013\"\n"
                                       "type bank_line_1 \"Main Street office\"\npress ok\n"
                                       "window BANKM3\npress close\n" +
                                       k_leave_list);
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    const std::vector<std::string> micr =
        read_file_records(records::cshkrn::k_layout, "CSHKRN.DAT");
    ASSERT_EQ(micr.size(), 1u);
    // The compared start is 10 + 2 + 22 + 9 = 43 characters, ending with the routing segment typed
    // in the script.
    EXPECT_EQ(micr[0].substr(0, 43), "1010000001"
                                     "00"
                                     "             /XXXXXX/ "
                                     "071000013");
    EXPECT_EQ(records::trimmed(records::get_text(micr[0], records::cshkrn::bank_line_1)),
              "Main Street office");
}

TEST_F(ChoicesRun, AnAccountNotSavedYetHasNoMicrSetUp) {
    put_accounts({});
    // With no account stored the script begins in BANKM3 itself, not in the list. The window is
    // still there after the message is answered, and Esc leaves it.
    const Outcome outcome = run_script("window BANKM3\npress micr\n"
                                       "box \"Please save the bank account first.\" 1\n"
                                       "window BANKM3\nkey Esc\n");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_TRUE(read_file_records(records::cshkrn::k_layout, "CSHKRN.DAT").empty());
}

} // namespace
} // namespace vuro::bank
