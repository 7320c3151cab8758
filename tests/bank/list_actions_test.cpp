/*
 * Exercises the actions of the bank list window: picking a row, adding an account, leaving, and
 * printing through a host program. A test first puts the accounts it needs, opens the files of the
 * run's context, then calls one action with a ListWindow. The action answers in shared state,
 * which the test reads back: the window's close flag and key, the context's selected code and edit
 * mode, and the message boxes collected by the fixture. Files are opened again after a new run
 * starts, before its action is called.
 */
#include "bank/list/list_actions.hpp"
#include "bank/windows/bank_list_window.hpp"
#include "platform/runtime/stop_run.hpp"
#include "records/layouts/cshact.hpp"
#include "tests/bank/bank_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using testing::account;
using testing::BankTest;

class ListActions : public BankTest {
  protected:
    // Codes run from 01 without gaps, so put_codes(3) stores 01, 02 and 03.
    void put_codes(int last) const {
        std::vector<std::string> accounts;
        for (int code = 1; code <= last; ++code)
            accounts.push_back(account(records::digits_text(code, 2)));
        put_accounts(accounts);
    }
    ListWindow list;
};

TEST_F(ListActions, EnterTakesTheCursorRowAndTheSelectButtonTheSelectedRow) {
    put_codes(3);
    open_files();
    struct Case {
        int key, cursor_row, selected_row;
        const char* chosen; // nullptr: the list stays open
    };
    // Enter (13) goes by the cursor row and 351 by the selected row; the two differ in each case,
    // so a mix-up shows. Row 0 is no row and leaves the list open. Row 7 gives "07" though three
    // accounts exist: the code comes from the row number.
    for (const Case c : {Case{13, 2, 3, "02"}, Case{351, 2, 3, "03"}, Case{13, 0, 3, nullptr},
                         Case{351, 2, 0, nullptr}, Case{13, 7, 0, "07"}}) {
        list = ListWindow();
        list.key = c.key;
        list.cursor_row = c.cursor_row;
        list.selected_row = c.selected_row;
        ctx().selected_bank_code = "  ";
        select_listed_bank(ctx(), list);
        EXPECT_EQ(list.close, c.chosen != nullptr) << c.key << ' ' << c.cursor_row;
        if (c.chosen) {
            EXPECT_EQ(ctx().selected_bank_code, c.chosen);
            EXPECT_EQ(ctx().edit_mode, EditMode::change);
        }
    }
}

TEST_F(ListActions, AnAdditionTakesTheNextCodeUpTo99) {
    put_codes(98);
    open_files();
    add_bank_account(ctx(), list);
    EXPECT_TRUE(list.close);
    EXPECT_EQ(ctx().selected_bank_code, "99");
    EXPECT_EQ(ctx().edit_mode, EditMode::add);

    // With 99 taken as well, no two-digit code is left, so the list stays open.
    store_elsewhere(account("99"));
    list = ListWindow();
    add_bank_account(ctx(), list);
    EXPECT_FALSE(list.close);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().line_1,
              frame::fixed_text("[You must first delete a bank account", 80));
    EXPECT_EQ(boxes().back().line_2, frame::fixed_text("[before you can add another", 80));

    new_run({}, true, true);
    open_files();
    list = ListWindow();
    add_bank_account(ctx(), list);
    EXPECT_FALSE(list.close);
    EXPECT_EQ(box_texts().back(), "Your user Access Right do not allow this function!");
}

TEST_F(ListActions, EscLeavesAsAClosedWindow) {
    list.key = 27;
    close_bank_list(list);
    EXPECT_TRUE(list.close);
    EXPECT_EQ(list.key, panels::k_key_closed);
    list = ListWindow();
    list.key = 353;
    close_bank_list(list);
    EXPECT_EQ(list.key, 353);
}

TEST_F(ListActions, PrintingCallsTheHostProgramAndGoesOn) {
    use_install_folder();
    put_codes(2);
    open_files();
    print_bank_list(ctx(), list);
    EXPECT_EQ(box_texts().back(), "Error on calling ../install/SYOBJ\\PRTBNK");
    EXPECT_EQ(list.states.substr(ListWindow::k_button_states), "yyii");

    install_program("host_prtbnk", "SYOBJ/PRTBNK");
    // The failed print above left a box, so only the growth of the count matters from here.
    const std::size_t boxes_before = boxes().size();
    print_bank_list(ctx(), list);
    EXPECT_EQ(boxes().size(), boxes_before);
    EXPECT_EQ(vuro::test::read_file(work() / "PRTBNK.LOG"), "12  12\\\n");
    EXPECT_TRUE(ctx().cshact.is_open());
    EXPECT_TRUE(ctx().coafil.is_open());
    // An open flag alone does not prove a usable file, so account 02 is read by its key as well.
    std::string record = account("02");
    EXPECT_EQ(ctx().cshact->read(record, 0, files::Lock::none), files::status::ok);
}

TEST_F(ListActions, FilesThatDoNotOpenAgainAfterThePrintEndTheRun) {
    use_install_folder();
    put_codes(1);
    open_files();
    // A print program that takes the community's COMPFI.DAT away.
    vuro::test::write_file(install() / "SYOBJ" / "PRTBNK", "#!/bin/sh\nrm -f 12/COMPFI.DAT\n");
    // The script was written as plain text and needs the execute right before it can be run.
    std::filesystem::permissions(install() / "SYOBJ" / "PRTBNK", std::filesystem::perms::owner_all);
    EXPECT_THROW(print_bank_list(ctx(), list), runtime::StopRun);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().title, "[SY - FILE OPERATION ERROR!]");
    EXPECT_FALSE(ctx().cshact.is_open());
}

} // namespace
} // namespace vuro::bank
