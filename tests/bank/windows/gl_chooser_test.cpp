// The G/L account chooser from the bank account window: the browse control over the browse
// file, the add-account window behind its "ADD", and what the choice does to the account.
#include "bank/edit/account_choices.hpp"
#include "records/layouts/brwcoa.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/hdxact.hpp"
#include "tests/bank/windows/window_fixture.hpp"

namespace vuro::bank::testing {
namespace {

namespace ca = records::coafil;
namespace bp = bank_panel;

class GlChooser : public WindowTest {
  protected:
    // The chooser lists the chart by account number, so these accounts are rows 1, 2 and 3. The
    // scripts below rely on both the order and the count.
    GlChooser() {
        put_file(ca::k_layout, "COAFIL.DAT",
                 {chart_account("10100000", "Operating Cash"),
                  chart_account("20000000", "Prepaid assessments"),
                  chart_account("60100000", "Landscaping Expense")});
    }
};

TEST_F(GlChooser, ChoiceFillsTheAccountAndIsPreselectedNextTime) {
    for (bool sub_accounts : {false, true}) {
        SCOPED_TRACE(sub_accounts ? "with sub-accounts" : "without sub-accounts");
        // The first pass leaves its browse file behind. Without this delete, the count of three at
        // the end of the second pass could owe something to the first.
        files::delete_file("12\\BRWCOA.DAT");
        // The first chooser opens with no row selected although the bank account already holds
        // 10100000. The second opens on row 3, that of 60100000, after the first choice has put
        // that account in default_account.
        BankContext& ctx = start("window OCXBW1\n"
                                 "expect account_browser \"row 0 of 3\"\n"
                                 "finish account_browser \"60100000\"\n"
                                 "window OCXBW1\n"
                                 "expect account_browser \"row 3 of 3\"\n"
                                 "key Esc\n",
                                 {.sub_accounts = sub_accounts});
        ctx.cshact.record = bank_account();
        AccountWindow window;
        pick_gl_account(ctx, window);
        EXPECT_EQ(records::get_text(ctx.cshact.record, records::cshact::gl_account), "60100000");
        EXPECT_EQ(window.field(bp::sub_account), "000");
        // The description is the full 25 characters of the window field: 19 of text and 6 blanks.
        // The sub-account above it is the last three digits of 60100000.
        EXPECT_EQ(window.field(bp::description), "Landscaping Expense      ");
        EXPECT_EQ(window.next_field, bp::k_gl_account_field);
        // The default is kept as five digits, a blank and three digits, so 60100000 becomes "60100
        // 000".
        EXPECT_EQ(ctx.default_account, "60100 000");

        pick_gl_account(ctx, window); // Esc: nothing changes
        EXPECT_EQ(records::get_text(ctx.cshact.record, records::cshact::gl_account), "60100000");
        EXPECT_EQ(script_errors(), "");
        EXPECT_EQ(file_records(records::brwcoa::k_layout, "BRWCOA.DAT").size(), 3u);
        // Afterwards the chart is open for input only.
        EXPECT_TRUE(ctx.coafil.is_open());
        // start() opened the chart for input and output, so the refused write shows that the
        // chooser left it in a different mode.
        EXPECT_EQ(ctx.coafil->write(chart_account("70000000", "Not written")),
                  files::status::not_open_output);
    }
}

TEST_F(GlChooser, WithoutSubAccountsTheAnswerNamesSubAccount000) {
    // The chart has no 60100123. With its last three digits replaced by 000 the answer becomes
    // 60100000, which is on file, so no message box is scripted and the choice is accepted.
    BankContext& ctx = start("window OCXBW1\nfinish account_browser \"60100123\"\n");
    ctx.cshact.record = bank_account();
    AccountWindow window;
    pick_gl_account(ctx, window);
    EXPECT_EQ(script_errors(), "");
    EXPECT_EQ(records::get_text(ctx.cshact.record, records::cshact::gl_account), "60100000");
}

// Each script holds one chooser and, for the two refused accounts, the message that must follow.
// The same untouched result is expected whether the user leaves, gives a blank answer or picks an
// account that is turned down.
TEST_F(GlChooser, NothingChangesWithoutAUsableChoice) {
    struct Case {
        const char* name;
        std::string script;
    } const cases[] = {
        {"cancel", "window OCXBW1\nfinish account_browser \"CANCEL\"\n"},
        {"blank", "window OCXBW1\nfinish account_browser \"\"\n"},
        {"escape", "window OCXBW1\nkey Esc\n"},
        {"closed", "window OCXBW1\nclose\n"},
        {"prepaid account", "window OCXBW1\nfinish account_browser \"20000000\"\n"
                            "box \"Cannot use prepaid account #\" 1\n"},
        {"no longer on file", "window OCXBW1\nfinish account_browser \"99999000\"\n"
                              "box \"Account not on file\" 1\n"},
    };
    for (const Case& c : cases) {
        BankContext& ctx = start(c.script);
        // The prepaid account is held as its first five digits, so "20000" matches the answer
        // 20000000. That answer is refused even though the chart has the account. The value goes
        // in after start(), which builds a new context for each case.
        records::put_text(ctx.hdxact.record, records::hdxact::prepaid_account, "20000");
        ctx.cshact.record = bank_account();
        AccountWindow window;
        // Both fields are filled beforehand so that a chooser which cleared them would fail the
        // comparison with the copy taken below.
        window.put(bp::sub_account, "000");
        window.put(bp::description, "Operating Cash");
        const AccountWindow before = window;
        pick_gl_account(ctx, window);
        EXPECT_EQ(ctx.cshact.record, bank_account()) << c.name;
        EXPECT_EQ(window.data, before.data) << c.name;
        // A successful choice sets next_field to the G/L account field. Here it must keep its
        // initial 0.
        EXPECT_EQ(window.next_field, 0) << c.name;
        EXPECT_EQ(script_errors(), "") << c.name;
    }
}

// One call to pick_gl_account plays the whole script: two accounts are saved in a single visit to
// the add window, and a second visit is left with Esc. After the first visit the chart reads
// 10100000, 20000000, 55000000, 56000000, 60100000, so the last one saved, 56000000, is row 4 of
// 5. The five digits typed are stored with 000 after them.
TEST_F(GlChooser, AddTwiceRunsTheAddWindowTwiceAndPreselectsTheLastSaved) {
    BankContext& ctx = start("window OCXBW1\n"
                             "finish account_browser \"ADD\"\n"
                             "window ADDACT\n"
                             "type gl_account \"55000\"\n"
                             "key Tab\n"
                             "expect account_type \"Expense\"\n"
                             "type account_description \"Repairs\"\n"
                             "press save\n"
                             "window ADDACT\n"
                             "expect gl_account \"00000\"\n"
                             "type gl_account \"56000\"\n"
                             "type account_description \"Supplies\"\n"
                             "type account_type \"Liability\"\n"
                             "type normal_balance \"Enclose when debit\"\n"
                             "press save\n"
                             "window ADDACT\n"
                             "press leave\n"
                             "window OCXBW1\n"
                             "expect account_browser \"row 4 of 5\"\n"
                             "finish account_browser \"ADD\"\n"
                             "window ADDACT\n"
                             "key Esc\n"
                             "window OCXBW1\n"
                             "finish account_browser \"55000000\"\n");
    ctx.cshact.record = bank_account();
    AccountWindow window;
    pick_gl_account(ctx, window);
    EXPECT_EQ(script_errors(), "");
    EXPECT_EQ(records::get_text(ctx.cshact.record, records::cshact::gl_account), "55000000");
    EXPECT_EQ(window.field(bp::description), "Repairs                  ");

    const std::vector<std::string> chart = file_records(ca::k_layout, "COAFIL.DAT");
    ASSERT_EQ(chart.size(), 5u);
    // The first 43 characters are a description of 30, a number of 8 and 5 characters that follow
    // the account type: "PXC 1" for the Expense offered after Tab, "BLD 1" for the Liability typed
    // over it.
    EXPECT_EQ(chart[2].substr(0, 43), "Repairs" + std::string(23, ' ') + "55000000" + "PXC 1");
    EXPECT_EQ(chart[3].substr(0, 43), "Supplies" + std::string(22, ' ') + "56000000" + "BLD 1");
    EXPECT_EQ(chart[3][239], '-');
    EXPECT_EQ(file_records(records::brwcoa::k_layout, "BRWCOA.DAT").size(), 5u);
}

TEST_F(GlChooser, BrowseFileInUseElsewhereGivesAMessageAndNoChooser) {
    // The holder must stay in scope until the end of the test, because its open handle is what
    // keeps the chooser from opening the browse file. It is opened under the same name that the
    // chooser uses.
    files::File holder("12\\BRWCOA.DAT", files::FileSpec::of(records::brwcoa::k_layout));
    ASSERT_EQ(holder.open(files::OpenMode::output), files::status::ok);
    // The script has the message box alone and no OCXBW1 window, so a chooser that opened anyway
    // would not match it.
    BankContext& ctx = start("box \"The account list cannot be opened now.\" 1\n");
    ctx.cshact.record = bank_account();
    AccountWindow window;
    pick_gl_account(ctx, window);
    EXPECT_EQ(script_errors(), "");
    EXPECT_EQ(records::get_text(ctx.cshact.record, records::cshact::gl_account), "10100000");
}

} // namespace
} // namespace vuro::bank::testing
