// sumbro end to end through its windows on the scripted back end: the bank list and the bank
// account window driven by control id and key, the boxes answered, the files read back.
#include "records/layouts/cshact.hpp"
#include "records/layouts/gltrxs.hpp"
#include "records/layouts/hdxact.hpp"
#include "tests/bank/sumbro_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vuro::bank {
namespace {

using testing::account;
using testing::gl_total;
using testing::Outcome;
using testing::SumbroRun;
namespace ca = records::cshact;

class SumbroWindows : public SumbroRun {
  protected:
    // Accounts 02 and 03 share the main number 10200 and differ in the last three digits, 000 and
    // 010. The list test relies on this to see a different description for each.
    void put_three_accounts() const {
        put_accounts({account("01", "First Bank"), account("02", "Reserve", "10200000"),
                      account("03", "Third Bank", "10200010")});
    }
};

// A name of blanks comes back as "", which is how the tests below recognise an account without a
// name.
std::string name_of(const std::string& record) {
    return std::string(records::trimmed(records::get_text(record, ca::bank_name)));
}

// No accounts are put, so the run opens BANKM3 at once and reaches the list only after the first
// save. The first press of save is refused because the G/L account is still missing.
TEST_F(SumbroWindows, TheFirstRunOpensTheAccountWindowForCode01) {
    const Outcome outcome = run_script(R"(window BANKM3
expect bank_code "01"
expect protected bank_code
expect bank_name "Enter Your Bank Name"
expect hidden signatures
press save
box "You have not completed all required entries" 1
type bank_name "First Community Bank"
type gl_account "10100"
key Tab
expect description "Operating Cash"
press save
window BANKBRW
key Esc
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_EQ(outcome.exit_code, 0);
    // The typed "10100" is expected as "10100000": a main number alone is filled up with zeros to
    // eight digits.
    EXPECT_EQ(stored_accounts(), std::vector<std::string>{testing::saved_new_account(
                                     "01", "First Community Bank", "10100000")});
}

TEST_F(SumbroWindows, LeavingTheFirstAccountUnsavedEndsTheRun) {
    // The loop can reuse one folder because no pass stores an account, so each run is again a
    // first run.
    for (const char* leave : {"key Esc", "close", "press close", "press cancel"}) {
        const Outcome outcome = run_script(std::string("window BANKM3\n") + leave + "\n");
        EXPECT_TRUE(outcome.failures().empty()) << leave << outcome.errors;
        EXPECT_EQ(outcome.exit_code, 0) << leave;
        EXPECT_TRUE(stored_accounts().empty()) << leave;
        EXPECT_EQ(outcome.transcript.size(), 1u) << leave; // no list window afterwards
    }
}

// Leaving the list means different things. In the list opened by "switch" it returns to BANKM3
// with code 00 and a blank name, where typing 01 and Tab loads First Bank. In the main list it
// ends the run. Enter on row 9, which has no account, stays in the main list.
TEST_F(SumbroWindows, TheListChoosesAndTheWindowSwitchesAccounts) {
    put_three_accounts();
    // The list opens on its first row, or on the account it comes back from.
    const Outcome outcome = run_script(R"(window BANKBRW
expect bank_list "row 1 of 99"
select bank_list 2
key Enter
window BANKM3
expect bank_name "Reserve"
expect description "Reserve Cash"
expect protected bank_code
press switch
window BANKBRW
expect hidden add
expect bank_list "row 2 of 99"
select bank_list 3
press select
window BANKM3
expect bank_name "Third Bank"
expect description "Reserve Cash Savings"
press switch
window BANKBRW
expect bank_list "row 3 of 99"
press leave
window BANKM3
expect bank_code "00"
expect bank_name ""
type bank_code "01"
key Tab
expect bank_name "First Bank"
press close
window BANKBRW
expect bank_list "row 1 of 99"
key Enter
window BANKM3
expect bank_name "First Bank"
press close
window BANKBRW
select bank_list 9
key Enter
window BANKBRW
press leave
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_EQ(outcome.exit_code, 0);
}

// After the refusal the bad number must still be in its field, so that the user can correct it.
// The second save then stores both the corrected number and the name typed after it.
TEST_F(SumbroWindows, ARefusedSaveKeepsTheWindowOpen) {
    put_three_accounts();
    const Outcome outcome = run_script(R"(window BANKBRW
select bank_list 1
key Enter
window BANKM3
type aba_number "1234A6789"
press save
box "Error: Invalid Bank ABA # Entered!" 1
window BANKM3
expect aba_number "1234A6789"
type aba_number "011000015"
type bank_name "First Bank of Springfield"
press save
window BANKBRW
key Esc
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    const std::string stored = *stored_account("01");
    EXPECT_EQ(records::get_text(stored, ca::aba_number), "011000015");
    EXPECT_EQ(name_of(stored), "First Bank of Springfield");
    // Nothing was typed into this field, so it must keep the value it had before the save.
    EXPECT_EQ(records::get_text(stored, ca::last_check_used), "000120");
}

// The new account gets code 04, the next after the three on file. In the delete box, answer 2
// returns to the account and answer 1 deletes it and goes back to the list.
TEST_F(SumbroWindows, AddAndDelete) {
    put_three_accounts();
    const Outcome outcome = run_script(R"(window BANKBRW
press add
window BANKM3
expect bank_code "04"
expect bank_name ""
type bank_name "Fourth Bank"
type gl_account "10200"
press save
window BANKBRW
select bank_list 2
key Enter
window BANKM3
press delete
box "OK to delete ?" 2
window BANKM3
press delete
box "OK to delete ?" 1
window BANKBRW
select bank_list 4
key Enter
window BANKM3
press delete
box "OK to delete ?" 1
window BANKBRW
key Esc
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    // Deleting has two results here. Account 02, which has 03 after it, keeps its record and code
    // under the name "* Undefined *", while 04, the last one, disappears from the file.
    EXPECT_EQ(stored_codes(), (std::vector<std::string>{"01", "02", "03"}));
    EXPECT_EQ(name_of(*stored_account("02")), "* Undefined *");
}

// Sequences that once lost what was typed or left no way to save: each ends saved, with the
// cursor after every refusal on the field that was refused.
TEST_F(SumbroWindows, WhatWasTypedStaysAndEveryRefusalCanBeCorrected) {
    // An empty cursor list claims that the steps raise no box at all, and steps ends with the
    // press of save, since the loop adds the wait for the list itself.
    struct Case {
        const char* id;
        std::string steps; // from the list of three accounts to the press of the last save
        std::vector<std::string> cursors; // after each box
        const char* code;                 // the account then stored
        const char* text;                 // its first address line
    };
    // Account 01 opened, then the list once more.
    const std::string switched =
        "select bank_list 1\nkey Enter\nwindow BANKM3\npress switch\nwindow BANKBRW\n";
    // The first case saves twice with the G/L account missing, so gl_account is expected twice.
    // The second and third give code 04 to an account window that came up without an account, and
    // what was typed must survive the change of code. The fourth corrects one field at a time: the
    // ABA number is refused first, then "500" as last check, while "000500" with its six digits is
    // accepted.
    const Case cases[] = {
        {"add, name and address, save",
         R"(press add
window BANKM3
type bank_name "Fourth Bank"
type bank_text_1 "1 Main Street"
press save
box "You have not completed all required entries" 1
window BANKM3
expect bank_name "Fourth Bank"
press save
box "You have not completed all required entries" 1
window BANKM3
type gl_account "10200"
key Tab
press save
)",
         {"gl_account", "gl_account"},
         "04",
         "1 Main Street"},
        {"accounts, a row without an account",
         switched + R"(select bank_list 9
key Enter
window BANKM3
expect bank_code "09"
type bank_code "04"
type bank_name "Fourth Bank"
type bank_text_1 "1 Main Street"
type gl_account "10200"
key Tab
press save
)",
         {},
         "04",
         "1 Main Street"},
        {"accounts, leave, a new code",
         switched + R"(press leave
window BANKM3
type bank_name "Fourth Bank"
type bank_code "04"
key Tab
expect bank_name "Fourth Bank"
type bank_text_1 "1 Main Street"
type gl_account "10200"
key Tab
press save
)",
         {},
         "04",
         "1 Main Street"},
        {"ABA number and last check",
         R"(select bank_list 1
key Enter
window BANKM3
type bank_text_1 "1 Main Street"
type aba_number "1234A6789"
type bank_name "First Bank of Springfield"
press save
box "Error: Invalid Bank ABA # Entered!" 1
window BANKM3
type aba_number "011000015"
type last_check_used "500"
type bank_name "First Bank"
press save
box "Error: Invalid Last Check # Entered!" 1
window BANKM3
type last_check_used "000500"
press save
)",
         {"aba_number", "last_check_used"},
         "01",
         "1 Main Street"},
    };
    for (const Case& c : cases) {
        // The accounts are put again for each case, because an earlier one has saved an account 04
        // or changed 01.
        put_three_accounts();
        const Outcome outcome =
            run_script("window BANKBRW\n" + c.steps + "window BANKBRW\nkey Esc\n");
        EXPECT_TRUE(outcome.failures().empty()) << c.id << outcome.errors;
        // The cursors are compared in order and number, so an extra box fails the case even if the
        // save succeeds in the end.
        EXPECT_EQ(outcome.cursors_after_boxes(), c.cursors) << c.id;
        const std::optional<std::string> stored = stored_account(c.code);
        // The assertion has to stop the test here, as the lines below dereference the record.
        ASSERT_TRUE(stored) << c.id;
        EXPECT_EQ(records::trimmed(records::get_text(*stored, ca::bank_text_1)), c.text) << c.id;
        EXPECT_NE(name_of(*stored), "") << c.id;
    }
}

// This script is meant to fail: the field takes no letter, so the type step itself is reported as
// the one failure. No save is pressed, and the stored number stays 000120.
TEST_F(SumbroWindows, LastCheckUsedTakesDigitsOnly) {
    put_three_accounts();
    const Outcome outcome = run_script(R"(window BANKBRW
select bank_list 1
key Enter
window BANKM3
type last_check_used "12A"
)");
    ASSERT_EQ(outcome.failures().size(), 1u);
    EXPECT_NE(outcome.failures()[0].find("refuses the text \"12A\""), std::string::npos)
        << outcome.failures()[0];
    EXPECT_EQ(records::get_text(*stored_account("01"), ca::last_check_used), "000120");
}

// Account 02 opened from the list and closed unchanged.
const char* const k_look_at_account_02 = R"(window BANKBRW
select bank_list 2
key Enter
window BANKM3
press close
window BANKBRW
key Esc
)";

TEST_F(SumbroWindows, WithoutALedgerTheListShowsAndTheRunGoesOn) {
    put_three_accounts();
    // Just the ledger file goes; the accounts put above stay, so the run still starts with the
    // list.
    std::filesystem::remove(work() / "12" / "GLTRXS.DAT");
    const Outcome outcome = run_script(k_look_at_account_02);
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_TRUE(outcome.box_texts().empty());
    EXPECT_EQ(outcome.exit_code, 0);
}

TEST_F(SumbroWindows, AnAccountOpensWithTheCursorInItsFirstEnterableField) {
    put_three_accounts();
    const Outcome outcome = run_script(k_look_at_account_02);
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    // Entry 0 is the wait on the list and entry 1 the wait on the account window. The code is
    // protected for an account opened from the list, so the cursor starts on bank_name. at()
    // throws if the run ended before that window.
    EXPECT_EQ(outcome.transcript.at(1)["window"], "BANKM3");
    EXPECT_EQ(outcome.transcript.at(1)["cursor"], "bank_name");
}

// Typed, then left by typing elsewhere: refused.
TEST_F(SumbroWindows, ThePrepaidAccountIsNeverSaved) {
    // The record is blank except for the two fields set here, and the prepaid number is the one
    // the script types as G/L account.
    std::string hdxact(records::hdxact::k_length, ' ');
    records::put_text(hdxact, records::hdxact::prepaid_account, "21000");
    records::put_text(hdxact, records::hdxact::default_bank_code, "01");
    put_file(records::hdxact::k_layout, "HDXACT.DAT", {hdxact});
    put_three_accounts();
    // The script has no box steps. The boxes are checked from the transcript afterwards, where
    // their order shows that the number is refused before the save is tried.
    const Outcome outcome = run_script(R"(window BANKBRW
select bank_list 2
key Enter
window BANKM3
type gl_account "21000"
type bank_text_1 "Suite 5"
press save
window BANKM3
press cancel
window BANKBRW
key Esc
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    // Refused as the cursor leaves the G/L account, as by hand: the save then finds none.
    EXPECT_EQ(outcome.box_texts(),
              (std::vector<std::string>{"Cannot use prepaid account #",
                                        "You have not completed all required entries"}));
    // Account 02 was left by cancel, so it still has the G/L account it was put with.
    EXPECT_EQ(records::get_text(*stored_account("02"), ca::gl_account), "10200000");
}

// The last argument passes "Y" as the access, where the other tests keep the default blank.
// Opening an account still works; adding is refused at the list and saving in the account window.
TEST_F(SumbroWindows, ARunWithoutTheRightToChangeRefusesSavesAndAdditions) {
    put_three_accounts();
    const Outcome outcome = run_script(R"(window BANKBRW
press add
box "Your user Access Right do not allow this function!" 1
window BANKBRW
select bank_list 1
key Enter
window BANKM3
type bank_name "Changed"
press save
box "Your user Access Right do not allow this function!" 1
window BANKM3
press cancel
window BANKBRW
key Esc
)",
                                       "Y");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_EQ(name_of(*stored_account("01")), "First Bank");
}

TEST_F(SumbroWindows, PrintingTheListLeavesTheWindowsWorking) {
    put_three_accounts();
    const Outcome outcome = run_script(R"(window BANKBRW
press print
window BANKBRW
select bank_list 2
key Enter
window BANKM3
expect bank_name "Reserve"
press close
window BANKBRW
key Esc
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    // The escapes stand for a single backslash and a newline, so the log holds one line: 12, two
    // blanks, 12 and a backslash. One line also shows that the print program ran once.
    EXPECT_EQ(vuro::test::read_file(work() / "PRTBNK.LOG"), "12  12\\\n");
}

// The order of the two runs matters. The first has no SIGACTIV.EXE, so the button reports an error
// and is then hidden. The program is installed only after that, and the second run offers the
// button again, so the hiding does not outlast a run.
TEST_F(SumbroWindows, TheSignatureButton) {
    put_three_accounts();
    set_setting("DIGSIGN", "T");
    const std::string script = R"(window BANKBRW
select bank_list 1
key Enter
window BANKM3
press signatures
)";
    Outcome outcome = run_script(script + "box \"Error on creating process\" 1\nwindow BANKM3\n"
                                          "expect hidden signatures\npress close\n");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;

    install_program("host_sigactiv", "UTILOBJ/SIGACTIV.EXE");
    outcome = run_script(script + "window BANKM3\npress close\n");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_TRUE(outcome.box_texts().empty());
    // The utility is a process of its own, and its log may appear after sumbro has ended. The loop
    // waits at most 500 times 10 ms, about five seconds, and the comparison below fails if no log
    // came.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(work() / "SIGACTIV.LOG"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(vuro::test::read_file(work() / "SIGACTIV.LOG"), "SIGACTIV\n");
}

} // namespace
} // namespace vuro::bank
