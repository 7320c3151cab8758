// The add-account work: the initial record, the number checks, the proposals from the chart
// ranges and the save into the chart of accounts and the browse file.
#include "bank/chart/add_account.hpp"
#include "bank/chart/browse_file.hpp"
#include "records/layouts/brwcoa.hpp"
#include "records/layouts/chtrng.hpp"
#include "records/layouts/coafil.hpp"
#include "tests/bank/chart/chart_fixture.hpp"

namespace vuro::bank::chart::testing {
namespace {

namespace ca = records::coafil;
namespace hb = frame::host_block;

// Class entry 1 assets 10000-19999, 2 liabilities 20000-29999, 5 income 40000-49999, 6 equity
// 30000-34999; one expense entry 50000-59999.
std::string ranges_record() {
    // An entry is ten digits, first and last main account, so class entry n starts at (n - 1) *
    // 10: entry 5 at 40. The expense entries start at 95. Entries left blank hold no range.
    std::string record(records::chtrng::k_length, ' ');
    record.replace(0, 20, "10000199992000029999");
    record.replace(40, 20, "40000499993000034999");
    record.replace(95, 10, "5000059999");
    return record;
}

// The four choice texts as the panel shows them, compared and printed as one value.
struct Texts {
    std::string type, statement, normal_balance, fund;
};

// A test calls chart() first, because open_window() uses the `files` that chart() fills. Then
// converse() plays the operator's entries and press_save() the save button.
class AddAccountTest : public ChartTest {
  protected:
    // As the chooser does: the browse file made sure of, the ranges loaded.
    AddAccount& open_window(bool with_ranges = true) {
        EXPECT_EQ(check_browse_file(*files), files::status::ok);
        // The ranges outlive the window, so those of an earlier open_window() are dropped first;
        // otherwise a window asked for without ranges would still classify by them.
        ranges.close(frame);
        if (with_ranges) {
            write_records("12\\CHTRNG.DAT", records::chtrng::k_layout, {ranges_record()});
            ranges.load(frame, frame::FolderItem{"12\\"});
        }
        // Replaces an earlier window, so texts and states start afresh.
        window.emplace(*files, ranges);
        window->start();
        window->fields_to_panel();
        return *window;
    }
    // One converse: the user's entries, then the exit of the field left.
    void converse(std::initializer_list<std::pair<const records::Field*, std::string_view>> entries,
                  int field_left, int key = 13) {
        // The entries go into the panel text first, and panel_to_fields() takes them over before
        // the exit runs. The exit's results reach the panel through fields_to_panel(), where
        // texts() reads them.
        for (const auto& [field, text] : entries)
            records::put_text(window->panel, *field, text);
        window->panel_to_fields();
        window->field_exit(field_left, key);
        window->fields_to_panel();
    }
    // Passes 352 as the key, which for the number field does not read the account as a normal exit
    // does. Tests use this to save a number whose stored record the window has not shown.
    SaveOutcome press_save(int field_left = addact::k_main_account_field) {
        window->panel_to_fields();
        window->field_exit(field_left, 352);
        return window->save();
    }
    // Trailing blanks are cut, so an empty choice compares equal to "".
    Texts texts() const {
        auto text = [&](const records::Field& f) {
            return std::string(records::trimmed(records::get_text(window->panel, f)));
        };
        return {text(addact::account_type_text), text(addact::statement_text),
                text(addact::normal_balance_text), text(addact::fund_text)};
    }
    std::vector<std::string> stored_chart() const {
        return records_of("12\\COAFIL.DAT", ca::k_layout);
    }
    std::vector<std::string> browse_rows() const {
        return records_of("12\\BRWCOA.DAT", records::brwcoa::k_layout);
    }

    // Declared before the window, which is built on it and so is destroyed first.
    ChartRanges ranges;
    std::optional<AddAccount> window;
};

// EXPECT_EQ needs this to compare Texts, and the stream operator below to print them on a failure,
// as "[Asset|Balance sheet|Enclose when credit|Operating]".
bool operator==(const Texts& a, const Texts& b) {
    return a.type == b.type && a.statement == b.statement && a.normal_balance == b.normal_balance &&
           a.fund == b.fund;
}
std::ostream& operator<<(std::ostream& out, const Texts& t) {
    return out << '[' << t.type << '|' << t.statement << '|' << t.normal_balance << '|' << t.fund
               << ']';
}

TEST(AddAccountRecord, InitialRecordOfANewAccount) {
    // The pieces add up to 340 characters: description at 0-29, number at 30-37, blank codes at
    // 38-41, the fund's "0" at 42, 196 zeros at 43-238 and a blank at 239, which a save turns into
    // "-".
    const std::string record = initial_chart_record();
    EXPECT_EQ(record, std::string(30, ' ') + "00000000" + "    " + "0" + std::string(196, '0') +
                          " " + "00000000" + " " + std::string(91, ' '));
}

TEST(AddAccountRecord, SubAccountNormalisation) {
    // Blanks become zeros where they stand, so "1 2" gives "102" and not "012". One character that
    // is neither digit nor blank makes the whole sub-account "000", as "A1 " and "-12" show.
    const std::pair<const char*, const char*> cases[] = {{"  5", "005"}, {"A1 ", "000"},
                                                         {"   ", "000"}, {"123", "123"},
                                                         {"1 2", "102"}, {"-12", "000"}};
    for (const auto& [typed, normalised] : cases)
        EXPECT_EQ(normalise_sub_account(typed), normalised) << typed;
}

// 33000 lies in 30000-34999 and so is equity. 90000 lies in no range and gets just the fund. With
// no ranges loaded, 25000 is proposed as an expense with a blank statement.
TEST_F(AddAccountTest, NewNumberProposalsFollowTheChartRanges) {
    struct Case {
        bool ranges;
        const char* main_account;
        Texts proposed;
    } const cases[] = {
        {true, "25000", {"Liability", "Balance sheet", "Enclose when debit", "Operating"}},
        {true, "55000", {"Expense", "Profit and loss", "Enclose when credit", "Operating"}},
        {true, "33000", {"Equity", "Balance sheet", "Enclose when debit", "Operating"}},
        {true, "45000", {"Income", "Profit and loss", "Enclose when debit", "Operating"}},
        {true, "90000", {"", "", "", "Operating"}},
        {false, "25000", {"Expense", "", "Enclose when credit", "Operating"}},
    };
    // An empty chart, so that the number's exit makes proposals instead of showing a stored
    // account.
    chart({});
    for (const Case& c : cases) {
        open_window(c.ranges);
        converse({{&addact::main_account, c.main_account}}, addact::k_main_account_field);
        EXPECT_EQ(texts(), c.proposed) << c.main_account << (c.ranges ? "" : " without ranges");
        // Ranges are closed before their file is deleted, so the next case starts with neither.
        ranges.close(frame);
        files::delete_file("12\\CHTRNG.DAT");
    }
}

TEST_F(AddAccountTest, EachNewNumberIsClassifiedAfresh) {
    chart({});
    open_window();
    converse({{&addact::main_account, "15000"}}, addact::k_main_account_field);
    EXPECT_EQ(texts().type, "Asset");
    // "Asset" is still on the panel from 15000, yet the exit replaces it: a proposal does not
    // count as a typed text.
    converse({{&addact::main_account, "55000"}}, addact::k_main_account_field);
    EXPECT_EQ(texts().type, "Expense");
}

TEST_F(AddAccountTest, ProposalsNeverOverwriteATypedText) {
    chart({});
    open_window();
    // No number is entered; the exit of the type field makes the proposals from the typed "Asset".
    // It fills the blank normal balance and fund and leaves "My statement" alone.
    converse({{&addact::account_type_text, "Asset"}, {&addact::statement_text, "My statement"}},
             addact::k_account_type_field);
    EXPECT_EQ(texts(), (Texts{"Asset", "My statement", "Enclose when credit", "Operating"}));
    // The type field's exit runs for a button too.
    records::put_text(window->panel, addact::fund_text, "");
    press_save(addact::k_account_type_field);
    EXPECT_EQ(texts().fund, "Operating");
}

TEST_F(AddAccountTest, NumberOnFileShowsItsChoices) {
    set_host_flag(hb::account_suffix_flag, 'Y');
    // The codes stand in the order statement, type, normal balance, fund. "PXC2" is a full set of
    // known codes, "?Q?9" has none.
    chart({chart_record("20000001", "Payables", "PXC2"), chart_record("20000002", "Odd", "?Q?9")});
    open_window();
    converse({{&addact::main_account, "20000"}}, addact::k_main_account_field);
    EXPECT_EQ(texts(), (Texts{"", "", "", ""}))
        << "with sub-accounts the sub-account's exit shows them";
    // "  1" is normalised to "001", so the account read is 20000001.
    converse({{&addact::sub_account, "  1"}}, addact::k_sub_account_field);
    EXPECT_EQ(texts(), (Texts{"Expense", "Profit and loss", "Enclose when credit", "Reserves"}));
    EXPECT_EQ(records::get_text(window->panel, addact::description),
              "Payables" + std::string(22, ' '));
    // Built in pieces because a plain literal with a NUL inside would end there when turned into a
    // string.
    EXPECT_EQ(window->states.substr(0, 3), std::string("y") + '\0' + "y");
    converse({{&addact::sub_account, "  2"}}, addact::k_sub_account_field);
    // Unknown codes show the last choice of their kind: "Q" gives Equity, "?" gives Profit and
    // loss and Enclose when debit, "9" gives Other.
    EXPECT_EQ(texts(), (Texts{"Equity", "Profit and loss", "Enclose when debit", "Other"}));
}

// Texts must match exactly, capitals included. Whatever does not match, a blank too, falls to P
// for the statement, E for the type, D for the normal balance and 3 for the fund; so "asset" is
// stored as E, the code of equity.
TEST_F(AddAccountTest, TypedTextsSaveAsTheirCodes) {
    struct Case {
        const char* main_account;
        Texts typed;
        const char* codes; // statement, type, normal balance, fund
    } const cases[] = {
        {"11000", {"Asset", "Balance sheet", "Enclose when credit", "Operating"}, "BAC1"},
        {"12000", {"Liability", "Profit and loss", "Enclose when debit", "Reserves"}, "PLD2"},
        {"13000", {"Income", "", "", "Other"}, "PID3"},
        {"14000", {"Expense", "x", "y", "z"}, "PXD3"},
        {"15000", {"asset", "balance sheet", "enclose when credit", "operating"}, "PED3"},
        {"16000", {"", "", "", ""}, "PED3"},
    };
    chart({});
    for (const Case& c : cases) {
        // No ranges are loaded and the field left is 4, not the number or the type, so no proposal
        // fills the blanks. Otherwise 16000 would be saved with the fund "Operating", code 1,
        // instead of 3.
        open_window(false);
        converse({{&addact::main_account, c.main_account},
                  {&addact::description, "Typed"},
                  {&addact::account_type_text, c.typed.type},
                  {&addact::statement_text, c.typed.statement},
                  {&addact::normal_balance_text, c.typed.normal_balance},
                  {&addact::fund_text, c.typed.fund}},
                 4);
        ASSERT_EQ(press_save(), SaveOutcome::saved) << c.main_account;
    }
    const std::vector<std::string> saved = stored_chart();
    ASSERT_EQ(saved.size(), std::size(cases));
    // The cases stand in ascending account order, so the record at i belongs to case i.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const std::string& r = saved[i];
        // Position 41 lies between the normal balance and the fund and is not one of the choices.
        EXPECT_EQ(std::string({r[38], r[39], r[40], r[42]}), cases[i].codes)
            << cases[i].main_account;
    }
}

TEST_F(AddAccountTest, NewNumberIsSavedFromTheInitialRecordWithItsBrowseRecord) {
    set_host_flag(hb::account_suffix_flag, 'Y');
    // On file so that the window has stored choices and amounts to show before the new number is
    // typed.
    chart({chart_record("50000000", "Other account")});
    open_window();
    // The window showed another account first: none of its bytes reach the new one.
    converse({{&addact::main_account, "50000"}, {&addact::sub_account, "000"}},
             addact::k_sub_account_field);
    // Leaves field 4 rather than a number field, so 55000012 is neither read nor classified and
    // the earlier choices stay on the panel.
    converse({{&addact::main_account, "55000"},
              {&addact::sub_account, " 12"},
              {&addact::description, "Repairs"}},
             4);
    ASSERT_EQ(press_save(), SaveOutcome::saved);

    // Name, number, the choices and the "-" at 239 are what the save sets; the rest must equal the
    // initial record. The blank in "BAC 1" is position 41, which a new record leaves blank.
    std::string expected = initial_chart_record();
    records::put_text(expected, ca::account_description, "Repairs");
    records::put_text(expected, ca::gl_account, "55000012");
    expected.replace(38, 5, "BAC 1"); // the choices still shown, those of 50000000
    expected[239] = '-';
    EXPECT_EQ(stored_chart().at(1), expected);
    EXPECT_EQ(browse_rows().at(1),
              "Repairs" + std::string(23, ' ') + "55000012-" + std::string(100, ' '));
    // " 12" was normalised to "012", and the default account has a blank between main and
    // sub-account.
    EXPECT_EQ(default_account, "55000 012");
}

TEST_F(AddAccountTest, NumberOnFileKeepsEveryStoredFieldTheWindowDoesNotSet) {
    // The two accounts differ in codes and amounts, '7' against '8', so a byte carried over from
    // the account shown before would be noticed.
    const std::string cash = chart_record("10100000", "Operating cash", "BAC1", '7');
    const std::string payables = chart_record("20000000", "Payables", "BLD2", '8');
    chart({cash, payables});
    frame.platform.message_boxes = answered_boxes({1, 1}); // 20000 is on file; replace 10100
    open_window();
    converse({{&addact::main_account, "20000"}}, addact::k_main_account_field);
    // Save straight from the number field: no exit, so no read of 10100.
    records::put_text(window->panel, addact::main_account, "10100");
    records::put_text(window->panel, addact::description, "Cash renamed");
    ASSERT_EQ(press_save(), SaveOutcome::saved);

    std::string expected = cash;
    records::put_text(expected, ca::account_description, "Cash renamed");
    // The "+" at 41 is the filler chart_record() puts wherever it sets no field. Its survival
    // here, and that of the amounts of '7', shows that the save starts from the stored record of
    // 10100 and not from the one shown.
    expected.replace(38, 5, "BLD+2"); // the choices shown, those of 20000000
    expected[239] = '-';
    EXPECT_EQ(stored_chart(), (std::vector<std::string>{expected, payables}));
    EXPECT_EQ(browse_rows().at(0).substr(0, 39),
              "Cash renamed" + std::string(18, ' ') + "10100000-");
}

// An account on file is said to be so, with what it holds, and is changed only on a yes.
TEST_F(AddAccountTest, AnAccountOnFileIsShownAndChangedOnlyOnYes) {
    // "PXC2" is what the question below spells out as Expense, Profit and loss, Enclose when
    // credit, Reserves.
    const std::string landscaping = chart_record("60100000", "Landscaping Expense", "PXC2", '7');
    chart({landscaping});
    open_window();
    converse({{&addact::main_account, "60100"}}, addact::k_main_account_field);
    // Leaving the number field gives the notice and also fills in the stored description and
    // choices.
    EXPECT_EQ(records::trimmed(boxes().at(0).line_1), "[Account 60100 is on file.");
    EXPECT_EQ(records::trimmed(records::get_text(window->panel, addact::description)),
              "Landscaping Expense");
    EXPECT_EQ(texts().type, "Expense");
    EXPECT_EQ(texts().fund, "Reserves");

    // Saved straight from the number field with other texts: the question names what is
    // stored, and its unattended answer, No, writes nothing.
    open_window();
    records::put_text(window->panel, addact::main_account, "60100");
    records::put_text(window->panel, addact::description, "Snow removal");
    EXPECT_EQ(press_save(), SaveOutcome::stays);
    EXPECT_EQ(records::trimmed(boxes().back().line_1),
              "[Account 60100 Landscaping Expense is on file.");
    EXPECT_EQ(records::trimmed(boxes().back().line_2),
              "[Replace it (Expense, Profit and loss, Enclose when credit, Reserves)?");
    // After a No the stored record is unchanged, while the window keeps the typed "Snow removal"
    // for another try.
    EXPECT_EQ(stored_chart(), std::vector<std::string>{landscaping});
    EXPECT_EQ(records::trimmed(records::get_text(window->panel, addact::description)),
              "Snow removal");
}

// A number that is all zeros, a letter in the main account or a blank description refuses the
// save. With sub-accounts on, the zero test covers both parts: 00000 with 000 is refused, 00000
// with 001 is accepted at the end.
TEST_F(AddAccountTest, IncompleteEntriesAreRefusedWithAMessage) {
    struct Case {
        char sub_accounts;
        const char *main_account, *sub_account, *description;
    } const cases[] = {
        {'N', "00000", "", "Description"},
        {'Y', "00000", "000", "Description"},
        {'Y', "1010A", "001", "Description"},
        {'N', "AB100", "", "Description"},
        {'N', "10100", "", ""},
    };
    chart({});
    for (const Case& c : cases) {
        set_host_flag(hb::account_suffix_flag, c.sub_accounts);
        open_window();
        converse({{&addact::main_account, c.main_account},
                  {&addact::sub_account, c.sub_account},
                  {&addact::description, c.description}},
                 4);
        // Set away from the number field, so that the check after the save proves that the refusal
        // itself moves the operator back there.
        window->next_field = 4;
        EXPECT_EQ(press_save(), SaveOutcome::stays) << c.main_account;
        EXPECT_EQ(window->next_field, addact::k_main_account_field);
    }
    EXPECT_TRUE(stored_chart().empty());
    EXPECT_TRUE(browse_rows().empty());
    // One box for each refused save; leaving field 4 gives none.
    ASSERT_EQ(boxes().size(), std::size(cases));
    for (const frame::testing::SeenBox& box : boxes())
        EXPECT_EQ(records::trimmed(box.line_1), "[You have not completed all required entries");

    set_host_flag(hb::account_suffix_flag, 'Y');
    open_window();
    converse({{&addact::main_account, "00000"},
              {&addact::sub_account, "001"},
              {&addact::description, "Zero main"}},
             4);
    EXPECT_EQ(press_save(), SaveOutcome::saved);
    // The main account may be zero as long as the sub-account is not.
    EXPECT_EQ(records::get_text(stored_chart().at(0), ca::gl_account), "00000001");
}

TEST_F(AddAccountTest, AccessDeniedWritesNothingAndSaysSo) {
    set_host_flag(hb::access_denied_flag, 'Y');
    chart({});
    open_window();
    // The entries are complete, so the one box expected is about the access right and not about
    // missing entries.
    converse({{&addact::main_account, "10100"}, {&addact::description, "Cash"}}, 4);
    EXPECT_EQ(press_save(), SaveOutcome::stays);
    EXPECT_TRUE(stored_chart().empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(records::trimmed(boxes()[0].line_1),
              "[Your user Access Right do not allow this function!");
}

TEST_F(AddAccountTest, ChartRecordLockedElsewhereIsNeitherZeroedNorListed) {
    const std::string cash = chart_record("10100000", "Operating cash");
    chart({cash});
    // The account is on file, so both saves below ask before replacing it; 1 is the yes.
    frame.platform.message_boxes = answered_boxes({1, 1, 1});
    // A second handle on the chart file plays the other station. Reading in io mode locks the
    // record until the handle is closed.
    files::File other("12\\COAFIL.DAT", files::FileSpec::of(ca::k_layout));
    ASSERT_EQ(other.open(files::OpenMode::io), files::status::ok);
    std::string held = cash;
    ASSERT_EQ(other.read(held), files::status::ok);

    open_window();
    converse({{&addact::main_account, "10100"}, {&addact::description, "Renamed"}}, 4);
    EXPECT_EQ(press_save(), SaveOutcome::stays);
    // The failed save must leave both files as they were: the stored account intact, and no
    // "Renamed" in the browse file.
    EXPECT_EQ(stored_chart(), std::vector<std::string>{cash});
    EXPECT_EQ(browse_rows(), std::vector<std::string>{browse_record_of(cash)});
    ASSERT_EQ(boxes().size(), 2u); // the question, then the lock
    EXPECT_EQ(records::trimmed(boxes()[1].line_1), "[The record is in use at another station.");

    other.close();
    // The same window saves once the lock is gone, with the entries it kept and nothing typed
    // again.
    EXPECT_EQ(press_save(), SaveOutcome::saved);
    EXPECT_EQ(records::get_text(stored_chart().at(0), ca::account_description),
              "Renamed" + std::string(23, ' '));
}

} // namespace
} // namespace vuro::bank::chart::testing
