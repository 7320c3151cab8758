/*
 * Drives the account window as a user would: opened for a bank code, typed into, left field by
 * field, then saved or deleted. The outcome is read from the stored accounts, the message boxes,
 * the window's state and, in StoreIdSave, the database rows. Typed values travel from the panel to
 * ctx().cshact.record and back, and some tests write that record directly to reach the checks of
 * the save itself. Answers to boxes and access rights are given to new_run before the window
 * opens. A test that opens the window again closes the files first.
 */
#include "bank/edit/account_edit.hpp"
#include "bank/files/bank_files.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/hdxact.hpp"
#include "tests/bank/bank_fixture.hpp"
#include "tests/bank/database/database_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace vuro::bank {
namespace {

using nlohmann::json;
using testing::account;
using testing::BankTest;
using testing::HostDatabases;
using testing::inserted_row;
using testing::k_check_db;
using testing::k_master_db;
using testing::without_key;
namespace ca = records::cshact;
namespace bp = bank_panel;

// Holds one window beside the context of the run. The panel and the record are two copies of the
// account, so a test that changes one has to carry the change over, as type() does, or mean to
// leave the other behind.
class AccountEdit : public BankTest {
  protected:
    // The window as the main cycle opens it for that code and mode.
    void open_window(std::string_view code, EditMode mode) {
        // The code and the mode reach fill_bank_window through ctx(), so they are set before it
        // runs. The new AccountWindow drops the close flag, next field and states of an earlier
        // opening.
        open_files();
        ctx().selected_bank_code = std::string(code);
        ctx().edit_mode = mode;
        window = AccountWindow();
        fill_bank_window(ctx(), window);
        record_to_bank_panel(ctx(), window);
    }
    // The user types into a field and leaves it.
    void type(const records::Field& field, std::string_view text, int field_number = 0) {
        // The record takes the text before the field exit runs, and the panel is filled again
        // afterwards, so that what the exit changed in the record shows in the window. With field
        // number 0 no exit runs: the text reaches the record without that field's checks.
        window.put(field, text);
        bank_panel_to_record(ctx(), window);
        if (field_number != 0)
            bank_field_exit(ctx(), window, field_number);
        record_to_bank_panel(ctx(), window);
    }
    // The default bank code matters as much as the prepaid account: the account with that code
    // gets its store-id flag set to "Y" when it is loaded. Tests that need the flag to stay off
    // name a bank that they do not use.
    void put_prepaid_account(std::string_view prepaid, std::string_view default_bank = "01") const {
        std::string record(records::hdxact::k_length, ' ');
        records::put_text(record, records::hdxact::prepaid_account, prepaid);
        records::put_text(record, records::hdxact::default_bank_code, default_bank);
        put_file(records::hdxact::k_layout, "HDXACT.DAT", {record});
    }

    AccountWindow window;
};

// A new account opens with a placeholder in the name field, and a save counts it as a missing
// entry. The description stays blank after the main account alone; with "000" the account is
// 10100000, which the chart knows as Operating Cash.
TEST_F(AccountEdit, TheFirstAccountOfAnEmptyFileIsSavedWhole) {
    open_window("01", EditMode::add);
    EXPECT_EQ(window.field(bp::bank_code), "01");
    EXPECT_EQ(window.field(bp::bank_name), frame::fixed_text("Enter Your Bank Name", 30));
    EXPECT_EQ(window.next_field, bp::k_bank_name_field);
    EXPECT_EQ(window.states[0], 'g');

    save_bank_account(ctx(), window); // the placeholder is no name
    EXPECT_EQ(box_texts().back(), "You have not completed all required entries");
    EXPECT_FALSE(window.close);

    type(bp::bank_name, "First Community Bank");
    type(bp::gl_main, "10100", bp::k_gl_account_field);
    EXPECT_EQ(window.field(bp::description), std::string(25, ' ')); // no sub-account yet
    type(bp::sub_account, "000", bp::k_sub_account_field);
    EXPECT_EQ(window.field(bp::description), frame::fixed_text("Operating Cash", 25));
    save_bank_account(ctx(), window);
    EXPECT_TRUE(window.close);
    EXPECT_EQ(stored_accounts(), std::vector<std::string>{testing::saved_new_account(
                                     "01", "First Community Bank", "10100000")});
}

// Each value goes straight into the record, past the field exits, so the refusal comes from the
// save's own checks. Case r10 has two reasons to be refused, a blank name and no access right, and
// expects the message about the entries: the record is checked before the right. Case r7 shows
// that a blank within the ABA number is an error, although a wholly blank number is accepted.
TEST_F(AccountEdit, SavesThatAreRefused) {
    struct Case {
        const char* id;
        records::Field field;
        const char* value;
        const char* message;
        // Goes to new_run as its third argument and takes the user's right to save away.
        bool access_denied = false;
    };
    const char* required = "You have not completed all required entries";
    const Case cases[] = {
        {"r1 code 00", ca::bank_code, "00", required},
        {"r2 code 7", ca::bank_code, "7 ", required},
        {"r3 code blank", ca::bank_code, "  ", required},
        {"r4 name blank", ca::bank_name, "", required},
        {"r5 G/L 00000", ca::gl_account, "00000000", required},
        {"r6 sub-account blank", ca::gl_account, "10100   ", required},
        {"r7 ABA eight digits", ca::aba_number, "12345678 ", "Error: Invalid Bank ABA # Entered!"},
        {"r8 ABA letter", ca::aba_number, "1234A6789", "Error: Invalid Bank ABA # Entered!"},
        {"r9 last check", ca::last_check_used, "12A   ", "Error: Invalid Last Check # Entered!"},
        {"r10 access, record first", ca::bank_name, "", required, true},
        {"r11 access", ca::bank_name, "Changed",
         "Your user Access Right do not allow this function!", true},
    };
    // The account file is written anew for each case, so the comparison with account("01") shows
    // that this very case stored nothing.
    for (const Case& c : cases) {
        put_accounts({account("01")});
        new_run({}, true, c.access_denied);
        open_window("01", EditMode::change);
        records::put_text(ctx().cshact.record, c.field, c.value);
        save_bank_account(ctx(), window);
        EXPECT_EQ(box_texts().back(), c.message) << c.id;
        EXPECT_FALSE(window.close) << c.id;
        EXPECT_EQ(stored_accounts(), std::vector<std::string>{account("01")}) << c.id;
        close_bank_files(ctx());
    }
}

// Leaving the field empty stores nine blanks, the field's full width.
TEST_F(AccountEdit, AnAllBlankAbaNumberIsNotChecked) {
    put_accounts({account("01")});
    open_window("01", EditMode::change);
    type(bp::aba_number, "");
    save_bank_account(ctx(), window);
    EXPECT_TRUE(window.close);
    EXPECT_EQ(records::get_text(*stored_account("01"), ca::aba_number), "         ");
}

// Leaving the main account looks up main and sub-account together. When sub-accounts are off the
// last three digits are "000" whatever the window holds: g6 has "999" there and still gets
// 10200000. A refused account leaves eight zeros in the record, which the save then treats as a
// missing entry (case r5 above).
TEST_F(AccountEdit, TheGlAccountMustBeInTheChartAndNotThePrepaidAccount) {
    struct Case {
        const char* id;
        bool sub_accounts;
        const char* main;
        const char* sub;
        const char* message; // empty: accepted
        // The account expected in the record in memory after the field exit; these cases do not
        // save.
        const char* stored_gl;
    };
    const Case cases[] = {
        {"g1 found", true, "10200", "010", "", "10200010"},
        {"g2 not on file", true, "10300", "000", "Account not on file", "00000000"},
        {"g3 prepaid", true, "21000", "000", "Cannot use prepaid account #", "00000000"},
        {"g4 without sub-accounts, not on file", false, "10300", "", "Account not on file",
         "00000000"},
        {"g5 without sub-accounts, prepaid", false, "21000", "", "Cannot use prepaid account #",
         "00000000"},
        {"g6 without sub-accounts, found", false, "10200", "999", "", "10200000"},
    };
    put_prepaid_account("21000");
    for (const Case& c : cases) {
        put_accounts({account("01")});
        new_run({}, c.sub_accounts);
        open_window("01", EditMode::change);
        // The count is taken after the window has opened, so a box shown by the opening is not
        // blamed on the field exit.
        const std::size_t boxes_before = box_texts().size();
        // The sub-account is put in the panel first, without an exit, so that type() carries both
        // parts to the record and the exit of the main account finds the whole number.
        window.put(bp::sub_account, c.sub);
        // Opening may have set the next field. From 0, the accepted cases can show that the exit
        // left the cursor alone.
        window.next_field = 0;
        type(bp::gl_main, c.main, bp::k_gl_account_field);
        const std::vector<std::string> texts = box_texts();
        if (*c.message == '\0')
            EXPECT_EQ(texts.size(), boxes_before) << c.id;
        else
            EXPECT_EQ(texts.back(), c.message) << c.id;
        // A refused account puts the cursor back on the G/L account.
        EXPECT_EQ(window.next_field, *c.message == '\0' ? 0 : bp::k_gl_account_field) << c.id;
        EXPECT_EQ(records::get_text(ctx().cshact.record, ca::gl_account), c.stored_gl) << c.id;
        close_bank_files(ctx());
    }
}

// The eight digits split into five of main account and three of sub-account: 10200000 shows "000",
// and typing "010" gives 10200010. A sub-account that is not on file keeps the main account and
// falls back to "000", not to the "010" accepted before, and the cursor returns to the
// sub-account.
TEST_F(AccountEdit, TheSubAccountFieldReadsTheChart) {
    put_accounts({account("01", "", "10200000")});
    open_window("01", EditMode::change);
    EXPECT_EQ(window.field(bp::sub_account), "000");
    EXPECT_EQ(window.field(bp::description), frame::fixed_text("Reserve Cash", 25));
    type(bp::sub_account, "010", bp::k_sub_account_field);
    EXPECT_EQ(records::get_text(ctx().cshact.record, ca::gl_account), "10200010");
    EXPECT_EQ(window.field(bp::description), frame::fixed_text("Reserve Cash Savings", 25));
    type(bp::sub_account, "020", bp::k_sub_account_field);
    EXPECT_EQ(box_texts().back(), "Account not on file");
    EXPECT_EQ(window.next_field, bp::k_sub_account_field);
    EXPECT_EQ(records::get_text(ctx().cshact.record, ca::gl_account), "10200000");
    EXPECT_EQ(window.field(bp::description), std::string(25, ' '));
}

// G/L account 10900000 is not in the chart, so the window says so in the description and leaves
// the sub-account blank. The record and the panel differ on purpose here: the record's flag is "Y"
// because 01 is the default bank, while the panel shows "N" and the three store-id states are "h"
// because there is no check database.
TEST_F(AccountEdit, LoadingAnAccountSetsTheWindowFromThatAccount) {
    put_prepaid_account("21000"); // default bank code 01
    std::string with_store_id = account("02");
    records::put_text(with_store_id, ca::store_id_flag, "Y");
    put_accounts({account("01", "", "10900000"), with_store_id});
    open_window("01", EditMode::change);
    EXPECT_EQ(window.field(bp::description), frame::fixed_text("Account undefined", 25));
    EXPECT_EQ(window.field(bp::sub_account), "   ");
    EXPECT_EQ(records::get_text(ctx().cshact.record, ca::store_id_flag), "Y"); // the default bank
    EXPECT_EQ(window.field(bp::store_id_flag), "N");                           // no check database
    EXPECT_EQ(window.states.substr(13, 3), "hhh");

    // An unknown code turns the change into an add with an empty name, so the loaded account's
    // data is not carried over to the new code.
    type(bp::bank_code, "05", bp::k_bank_code_field); // not on file
    EXPECT_EQ(window.next_field, bp::k_bank_code_field);
    EXPECT_EQ(ctx().edit_mode, EditMode::add);
    EXPECT_EQ(window.field(bp::bank_name), std::string(30, ' '));
}

// The numbers given to new_run answer the question boxes in turn: 2 declines the first delete, 1
// confirms the second. Account 01 lies below the highest code, so it is renamed and not removed,
// and both codes are still stored at the end.
TEST_F(AccountEdit, DeleteAsksAndRespectsTheAccessRight) {
    put_accounts({account("01"), account("02")});
    new_run({2, 1});
    open_window("01", EditMode::change);
    delete_bank_account(ctx(), window);
    EXPECT_EQ(box_texts().back(), "OK to delete ?");
    EXPECT_FALSE(window.close);
    EXPECT_EQ(stored_accounts().size(), 2u);
    delete_bank_account(ctx(), window);
    EXPECT_TRUE(window.close);
    EXPECT_EQ(records::trimmed(records::get_text(*stored_account("01"), ca::bank_name)),
              "* Undefined *");
    close_bank_files(ctx());

    // An answer of 1 is ready here too, so it is the missing right that stops this delete and not
    // a declined question.
    new_run({1}, true, true);
    open_window("02", EditMode::change);
    delete_bank_account(ctx(), window);
    EXPECT_EQ(box_texts().back(), "Your user Access Right do not allow this function!");
    EXPECT_EQ(stored_codes(), (std::vector<std::string>{"01", "02"}));
}

// Nothing is installed at first, so the start fails: the message names the path that was tried,
// the setup flag goes off and the button's state becomes "h".
TEST_F(AccountEdit, TheSignatureButtonStartsTheUtilityOrTurnsItselfOff) {
    use_install_folder();
    new_run();
    open_window("01", EditMode::add);
    start_signature_utility(ctx(), window);
    EXPECT_EQ(box_texts().back(), "Error on creating process ../install/UTILOBJ\\SIGACTIV.EXE");
    EXPECT_FALSE(ctx().frame.signature_setup_on);
    EXPECT_EQ(window.states[20], 'h');

    install_program("host_sigactiv", "UTILOBJ/SIGACTIV.EXE");
    const std::size_t boxes_before = box_texts().size();
    // The failed start left the flag off, so it is switched on by hand for the second try.
    ctx().frame.signature_setup_on = true;
    start_signature_utility(ctx(), window);
    EXPECT_EQ(box_texts().size(), boxes_before);
    // The utility runs as a process of its own and the call does not wait for it. Its log is
    // looked for up to 500 times at 10 ms, about five seconds, before the test gives up.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(work() / "SIGACTIV.LOG"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(work() / "SIGACTIV.LOG"));
}

// The setting is 60 characters in all: the 11 of install_setting(), 48 of "x" and a slash. If the
// path were cut short anywhere on its way to the start, the program would not be found, a box
// would appear and the flag would go off.
TEST_F(AccountEdit, TheSignatureUtilityStartsFromAnInstallFolderOf60Characters) {
    const std::string folder = std::string(48, 'x');
    const std::string setting = install_setting() + folder + "/";
    // Ties the 48 above to the length of install_setting(): when that changes, the folder's name
    // has to change with it.
    ASSERT_EQ(setting.size(), 60u);
    std::filesystem::create_directories(install() / folder / "UTILOBJ");
    std::filesystem::create_symlink(vuro::test::built_program("host_sigactiv"),
                                    install() / folder / "UTILOBJ/SIGACTIV.EXE");
    set_setting("Install", setting);
    new_run();
    open_window("01", EditMode::add);
    ctx().frame.signature_setup_on = true;
    start_signature_utility(ctx(), window);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_TRUE(ctx().frame.signature_setup_on);
    for (int tries = 0; tries < 500 && !std::filesystem::exists(work() / "SIGACTIV.LOG"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(work() / "SIGACTIV.LOG"));
}

// The prepaid-assessments account is refused wherever the G/L account is completed: on
// leaving the G/L account (with or without its sub-account), on leaving the sub-account, and
// at the save of an account that holds it.
TEST_F(AccountEdit, ThePrepaidAccountIsRefusedOnEveryPath) {
    struct Case {
        const char* id;
        bool sub_accounts;
        // Run after the window is open. The steps capture the fixture, because they work on its
        // window and on the context of the current run.
        std::function<void()> steps;
    };
    // Cases p1 and p2 are refused by a field exit. Cases p3 and p4 write the record directly, so
    // the save has to refuse them. Account 21000005 in p3 shows that the five digits of the main
    // account decide, whatever the sub-account is.
    const Case cases[] = {
        {"p1 G/L left, sub-account blank", true,
         [this] {
             window.put(bp::sub_account, "");
             type(bp::gl_main, "21000", bp::k_gl_account_field);
         }},
        {"p2 sub-account left", true,
         [this] {
             type(bp::gl_main, "21000");
             type(bp::sub_account, "000", bp::k_sub_account_field);
         }},
        {"p3 save, sub-accounts on", true,
         [this] {
             records::put_text(ctx().cshact.record, ca::gl_account, "21000005");
             save_bank_account(ctx(), window);
         }},
        {"p4 save, sub-accounts off", false,
         [this] {
             records::put_text(ctx().cshact.record, ca::gl_account, "21000000");
             save_bank_account(ctx(), window);
         }},
    };
    put_prepaid_account("21000");
    for (const Case& c : cases) {
        put_accounts({account("01")});
        new_run({}, c.sub_accounts);
        open_window("01", EditMode::change);
        c.steps();
        EXPECT_EQ(box_texts().back(), "Cannot use prepaid account #") << c.id;
        EXPECT_FALSE(window.close) << c.id;
        EXPECT_EQ(window.next_field, bp::k_gl_account_field) << c.id;
        // A second save with another field changed must fail as well: the first refusal may not
        // leave a record behind that can be stored. Its message is not checked, as what remains in
        // the record differs by path.
        records::put_text(ctx().cshact.record, ca::bank_text_1, "Changed");
        save_bank_account(ctx(), window);
        EXPECT_FALSE(window.close) << c.id;
        EXPECT_EQ(stored_accounts(), std::vector<std::string>{account("01")}) << c.id;
        close_bank_files(ctx());
    }
}

// Account 04 is stored by another station after the window opened, so the clash comes to light at
// the save. The code's state is then "i" where a fresh add has "g". Typing the free code 05 keeps
// the typed name, address and G/L account, whereas an unknown code typed while changing an account
// blanks the name.
TEST_F(AccountEdit, ACodeTakenMeanwhileCanBeChangedAndNothingTypedIsLost) {
    put_accounts({account("01"), account("02"), account("03")});
    open_window("04", EditMode::add);
    type(bp::bank_name, "Fourth Bank");
    type(bp::bank_text_1, "1 Main Street");
    type(bp::gl_main, "10100", bp::k_gl_account_field);
    type(bp::sub_account, "000", bp::k_sub_account_field);
    store_elsewhere(account("04", "Taken Elsewhere"));
    save_bank_account(ctx(), window);
    EXPECT_EQ(box_texts().back(), "Bank code 04 is already on file.");
    EXPECT_FALSE(window.close);
    EXPECT_EQ(window.next_field, bp::k_bank_code_field);
    EXPECT_EQ(window.states[0], 'i');
    type(bp::bank_code, "05", bp::k_bank_code_field);
    EXPECT_EQ(window.field(bp::bank_name), frame::fixed_text("Fourth Bank", 30));
    save_bank_account(ctx(), window);
    EXPECT_TRUE(window.close);
    const std::string stored = *stored_account("05");
    EXPECT_EQ(records::trimmed(records::get_text(stored, ca::bank_text_1)), "1 Main Street");
    EXPECT_EQ(records::get_text(stored, ca::gl_account), "10100000");
}

// A record the host wrote (+194 and the store-id flag blank), saved at two stations: what the
// program sets itself is no change of the user's, so only a field both users changed clashes.
TEST_F(AccountEdit, FieldsTheProgramSetsAreNoConflict) {
    put_prepaid_account("00000", "01"); // account 01 is the default bank: its flag is forced
    std::string from_host = account("01");
    records::put_text(from_host, ca::filler_194, " ");
    // Without a clash the two users changed different texts, and the stored record gets "Mine"
    // from this window. With a clash both changed bank_text_1: the save is refused and "Theirs"
    // stays. In both rounds the flag and +194 differ from the host's record too, and they must not
    // count.
    for (const bool clash : {false, true}) {
        put_accounts({from_host});
        new_run();
        open_window("01", EditMode::change);
        type(bp::bank_text_1, "Mine");
        // The other station starts from the same host record as this window. That common base is
        // what makes it possible to tell which side changed a field.
        std::string saved_elsewhere = from_host;
        records::put_text(saved_elsewhere, ca::filler_194, "N");
        records::put_text(saved_elsewhere, ca::store_id_flag, "Y");
        records::put_text(saved_elsewhere, clash ? ca::bank_text_1 : ca::bank_text_2, "Theirs");
        store_elsewhere(saved_elsewhere);
        save_bank_account(ctx(), window);
        EXPECT_EQ(window.close, !clash);
        const std::string stored = *stored_account("01");
        EXPECT_EQ(records::trimmed(records::get_text(stored, ca::bank_text_1)),
                  clash ? "Theirs" : "Mine");
        EXPECT_EQ(records::get_text(stored, ca::store_id_flag), "Y");
        EXPECT_EQ(records::get_text(stored, ca::filler_194), "N");
        close_bank_files(ctx());
    }
}

const char* const k_not_unique = "Error: The Store ID is not Unique!";
// Shown in two situations: when the store id could not be checked and nothing was saved, and when
// the account was saved but its database row could not be changed. The second line of the box
// tells them apart.
const char* const k_not_saved = "Error: The database entry could not be saved!";

// The account window with the check and master databases of the community's data path.
class StoreIdSave : public AccountEdit, public HostDatabases {
  protected:
    // AccountEdit is the first base and so is constructed before HostDatabases, which is why
    // work() and store() can be used in its arguments. The databases are created here because
    // opening the files already connects to them.
    StoreIdSave()
        : HostDatabases(work().parent_path() / "data", work().parent_path() / "odbc.ini", store()) {
        create_databases();
        put_prepaid_account("21000", "09"); // no default bank: its box could not be unticked
    }

    // Ticks (or unticks) the box, types the id and saves; a new run follows.
    void save_with_store_id(std::string_view code, EditMode mode, bool ticked,
                            std::string_view store_id) {
        // The box is typed with its field exit and the id without one, so a store id is first
        // judged by the save. The files are closed before the new run starts, and that run has no
        // answers ready for question boxes.
        open_window(code, mode);
        type(bp::store_id_flag, ticked ? "Y" : "N", bp::k_store_id_box_field);
        type(bp::store_id, store_id);
        save_bank_account(ctx(), window);
        close_bank_files(ctx());
        new_run();
    }
    // The account must be on file, as the result of the lookup is used without a check.
    std::string stored_flag(std::string_view code) const {
        return std::string(records::get_text(*stored_account(code), ca::store_id_flag));
    }
};

// The first save inserts a row, compared without its key because the database assigns that. The
// second save is compared with the key: the same row with only STOREID changed, "555" padded to
// nine, shows an update and not a removal followed by an insert.
TEST_F(StoreIdSave, TickedBoxInsertsThenUpdatesThenUntickingRemoves) {
    put_accounts({account("01", "First Community Bank")});
    save_with_store_id("01", EditMode::change, true, "123456789");
    std::vector<json> saved = rows(k_check_db, "ENDORSETBL");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(without_key(saved[0]), inserted_row("12", "Maple Grove Owners Association",
                                                  "123456789", "First Community Bank"));
    EXPECT_EQ(stored_flag("01"), "Y");

    // Loading the account shows its store id; another id updates STOREID only.
    open_window("01", EditMode::change);
    EXPECT_EQ(window.field(bp::store_id_flag), "Y");
    EXPECT_EQ(window.field(bp::store_id), "123456789");
    // The length 3 is needed because the expected text starts with a NUL character; without it the
    // string would be empty.
    EXPECT_EQ(window.states.substr(13, 3), std::string("\0iy", 3));
    close_bank_files(ctx());
    save_with_store_id("01", EditMode::change, true, "555");
    std::vector<json> updated = rows(k_check_db, "ENDORSETBL");
    saved[0]["STOREID"] = testing::padded("555", 9);
    EXPECT_EQ(updated, saved);

    save_with_store_id("01", EditMode::change, false, "555");
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
    EXPECT_EQ(stored_flag("01"), "N");
    EXPECT_TRUE(box_texts().empty());
}

// The id belongs to community 44, while this community is 12. The new bank name is typed along
// with it to show that the refusal holds back the account too, not just the database row.
TEST_F(StoreIdSave, StoreIdOfAnotherCommunityRefusesTheWholeSave) {
    load(k_check_db, "ENDORSETBL",
         {{{"ENDORSETBLKEY", 3},
           {"COMMID", "44"},
           {"STOREID", "123456789"},
           {"FRONTENDRMSG", "01"}}});
    const std::vector<json> before = rows(k_check_db, "ENDORSETBL");
    put_accounts({account("01")});
    const std::vector<std::string> accounts = stored_accounts();
    open_window("01", EditMode::change);
    type(bp::bank_name, "Renamed Bank");
    type(bp::store_id_flag, "Y", bp::k_store_id_box_field);
    type(bp::store_id, "123456789");
    save_bank_account(ctx(), window);
    EXPECT_FALSE(window.close);
    EXPECT_EQ(box_texts(), std::vector<std::string>{k_not_unique});
    EXPECT_EQ(stored_accounts(), accounts);
    EXPECT_EQ(rows(k_check_db, "ENDORSETBL"), before);
}

// The two saves fail at different points. Whether an id is unique is checked before the account is
// written, so that failure leaves the account as it was. The row is removed after the account is
// written, so that failure leaves a saved account with flag "N" beside a row that still holds
// "31".
TEST_F(StoreIdSave, LockedCheckDatabaseFailsTheDatabaseStepWithAMessage) {
    put_accounts({account("01")});
    save_with_store_id("01", EditMode::change, true, "31");
    const std::vector<json> before = rows(k_check_db, "ENDORSETBL");
    const std::vector<std::string> accounts = stored_accounts();

    // A new id cannot be checked: nothing is saved and the window stays open.
    open_window("01", EditMode::change);
    type(bp::bank_name, "Renamed Bank");
    type(bp::store_id, "987");
    {
        // A second connection holds an exclusive transaction during the save alone; it is rolled
        // back before the test reads the rows itself.
        testing::OtherStation holder(file_of(k_check_db));
        holder.run("BEGIN EXCLUSIVE");
        save_bank_account(ctx(), window);
        holder.run("ROLLBACK");
    }
    EXPECT_FALSE(window.close);
    EXPECT_EQ(stored_accounts(), accounts);

    // Unticked: the account is saved, the row cannot be removed.
    type(bp::store_id_flag, "N", bp::k_store_id_box_field);
    {
        testing::OtherStation holder(file_of(k_check_db));
        holder.run("BEGIN EXCLUSIVE");
        save_bank_account(ctx(), window);
        holder.run("ROLLBACK");
    }
    EXPECT_TRUE(window.close);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{k_not_saved, k_not_saved}));
    EXPECT_EQ(records::trimmed(boxes().back().line_2), "[The bank account itself was saved.");
    EXPECT_EQ(rows(k_check_db, "ENDORSETBL"), before);
    EXPECT_EQ(records::trimmed(records::get_text(*stored_account("01"), ca::bank_name)),
              "Renamed Bank");
    EXPECT_EQ(stored_flag("01"), "N");
    // The context still knows the old id, in step with the row that could not be removed.
    EXPECT_EQ(ctx().database.store_id_on_file(), "31       ");
}

// This window changes the account number and the other station the name. The master row has to
// show both, so it must be written from the merged record: the window's own copy would put "Old
// Name" back. The row keeps key 70, and the values are padded to 20 and 30 characters.
TEST_F(StoreIdSave, MasterEntryTakesTheAccountAsStoredAfterTheMerge) {
    load(k_master_db, "MSTBANKTBL",
         {{{"TBLKEY", 70},
           {"FICOMMID", "12"},
           {"FICOMMBANKID", 1},
           {"FICOMMBANKACCT", "OLD"},
           {"FICOMMBANKNAME", "Old Name"}}});
    put_accounts({account("01", "Old Name")});
    open_window("01", EditMode::change);
    type(bp::bank_account_number, "44-55-66");
    // Meanwhile another station renames the bank.
    std::string renamed = *stored_account("01");
    records::put_text(renamed, ca::bank_name, "New Name Elsewhere");
    store_elsewhere(renamed);
    save_bank_account(ctx(), window);
    EXPECT_TRUE(window.close);
    EXPECT_EQ(rows(k_master_db, "MSTBANKTBL"),
              (std::vector<json>{{{"TBLKEY", 70},
                                  {"FICOMMID", "12"},
                                  {"FICOMMBANKID", 1},
                                  {"FICOMMBANKACCT", testing::padded("44-55-66", 20)},
                                  {"FICOMMBANKNAME", testing::padded("New Name Elsewhere", 30)}}}));
}

// The constructor created the check database, so it is removed before the window opens and tries
// to connect. The store-id fields are then out of use, and a save may not take their state for an
// unticked box: the stored "Y" has to survive.
TEST_F(StoreIdSave, WithoutTheCheckDatabaseTheFlagStaysAsStored) {
    std::filesystem::remove(file_of(k_check_db));
    std::string with_store_id = account("01");
    records::put_text(with_store_id, ca::store_id_flag, "Y");
    put_accounts({with_store_id});
    open_window("01", EditMode::change);
    EXPECT_EQ(ctx().database.check_db_connected(), '0');
    EXPECT_EQ(window.states.substr(13, 3), "hhh");
    type(bp::bank_name, "Renamed Bank");
    save_bank_account(ctx(), window);
    EXPECT_TRUE(window.close);
    EXPECT_EQ(stored_flag("01"), "Y");
    // A failed connection must not leave a new, empty database file behind.
    EXPECT_FALSE(std::filesystem::exists(file_of(k_check_db)));
    close_bank_files(ctx());
    EXPECT_TRUE(box_texts().empty());
}

// The connection lives as long as the files are open, and its state is the character '1' or '0',
// not a number.
TEST_F(StoreIdSave, OpeningAndClosingTheFilesConnectsAndDisconnects) {
    open_files();
    EXPECT_EQ(ctx().database.check_db_connected(), '1');
    close_bank_files(ctx());
    EXPECT_EQ(ctx().database.check_db_connected(), '0');
}

// Both ways of deleting have to remove the ENDORSETBL row. The order matters: were 02 deleted
// first, 01 would be the highest account left, and the renaming would go untested.
TEST_F(StoreIdSave, DeletingAnAccountGivesItsStoreIdBack) {
    put_accounts({account("01"), account("02")});
    save_with_store_id("01", EditMode::change, true, "31");
    save_with_store_id("02", EditMode::change, true, "32");
    // One confirmation for each delete; the run started by save_with_store_id has none.
    new_run({1, 1});
    open_window("01", EditMode::change); // below the highest: renamed "* Undefined *"
    delete_bank_account(ctx(), window);
    close_bank_files(ctx());
    open_window("02", EditMode::change); // the highest: removed
    delete_bank_account(ctx(), window);
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
}

} // namespace
} // namespace vuro::bank
