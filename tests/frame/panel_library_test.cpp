// The panel library's calls on their blocks, the panel-file rules, image fields and the
// embedded controls, on the scripted back end.
#include "frame/control_panel.hpp"
#include "frame/messages.hpp"
#include "platform/files/file.hpp"
#include "platform/panels/embedded.hpp"
#include "platform/panels/panel_window.hpp"
#include "records/layouts/brwcoa.hpp"
#include "tests/frame/dialog_fixture.hpp"
#include "tests/support/bmp.hpp"

#include <gtest/gtest.h>

namespace vuro::frame::testing {
namespace {

using PanelCalls = DialogFixture;

// The length is the shortest block a call accepts, and the test hands over one byte less:
// load_panel gets 163 bytes, close_window a single one. A refused call must leave the block as it
// was, so the bytes are compared as well as the answer.
TEST_F(PanelCalls, ABlockOneByteShortIsNeitherReadNorWritten) {
    struct Case {
        panels::FunctionCode code;
        std::size_t length;
    };
    const Case cases[] = {
        {panels::FunctionCode::load_panel, 164},        {panels::FunctionCode::panel_info, 164},
        {panels::FunctionCode::open_window, 164},       {panels::FunctionCode::converse, 176},
        {panels::FunctionCode::open_panel_file, 94},    {panels::FunctionCode::get_field, 2134},
        {panels::FunctionCode::set_field, 2134},        {panels::FunctionCode::activex_set, 1976},
        {panels::FunctionCode::activex_get, 1976},      {panels::FunctionCode::close_window, 2},
        {panels::FunctionCode::prepare_converse, 2},    {panels::FunctionCode::end, 2},
        {panels::FunctionCode::activate_panel_file, 2},
    };
    Frame& frame = start("");
    for (const Case& c : cases) {
        // A block that would be valid but for its last byte: TESTDLG's name, converse lengths 0.
        std::vector<char> block(c.length - 1, '\0');
        if (c.length >= 58)
            std::copy_n("TESTDLG ", 8, block.begin() + 50);
        std::vector<char> before = block;
        EXPECT_NE(frame.platform.panels.call(c.code, block), 0) << static_cast<int>(c.code);
        EXPECT_EQ(block, before) << static_cast<int>(c.code);
    }
    // The converse block names its areas: one byte short of them is short too.
    std::vector<char> converse(176 + 9, '\0');
    // The areas come on top of the fixed 176 bytes: a data length of 10 asks for 186, and the
    // block has 185.
    panels::put_word(converse, panels::converse_block::data_length, 10);
    std::copy_n("TESTDLG ", 8, converse.begin() + 62);
    std::vector<char> before = converse;
    EXPECT_EQ(frame.platform.panels.call(panels::FunctionCode::converse, converse),
              panels::k_block_too_short);
    EXPECT_EQ(converse, before);
    // Waits and script-answered boxes leave entries in the transcript, so an empty one shows that
    // no converse call reached a window.
    EXPECT_EQ(transcript().size(), 0u);
}

TEST_F(PanelCalls, CodesOutsideTheLibraryAnswerUnknownFunction) {
    Frame& frame = start("");
    std::vector<char> block(2000, ' ');
    for (int code : {19, 15, 11, 27, 46, 89, 2, 5, 9, 79})
        EXPECT_EQ(frame.platform.panels.call(static_cast<panels::FunctionCode>(code), block),
                  panels::k_unknown_function)
            << code;
}

// One window block serves all the calls: the test writes the panel name into it, and the calls
// write their words into the same block. The name has to be replaced before the next panel is
// loaded or opened.
TEST_F(PanelCalls, InfoAndOpenAnswerTheirWords) {
    Frame& frame = start("key Enter\n");
    namespace wb = panels::window_block;
    records::put_text(frame.sp2_window_block, wb::name, "OCXFILE");
    load_panel(frame);
    EXPECT_EQ(frame.return_code, 0);
    get_panel_info(frame);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::panel_id), 2);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::height), 260);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::width), 400);
    records::put_text(frame.sp2_window_block, wb::name, "TESTDLG");
    load_panel(frame);
    get_panel_info(frame);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::panel_id), 1);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::row), 10);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::column), 20);
    open_window(frame);
    // Handles follow the order of opening: TESTDLG gets 1 and OCXFILE 2, the reverse of their
    // panel ids.
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::handle), 1);
    records::put_text(frame.sp2_window_block, wb::name, "OCXFILE");
    open_window(frame);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, wb::handle), 2);
    // Two windows are open, so two closes succeed and a third has nothing left. The return code is
    // that of the latest call, which is why it is checked before the third close.
    close_window(frame);
    close_window(frame);
    EXPECT_EQ(frame.return_code, 0);
    close_window(frame);
    EXPECT_NE(frame.return_code, 0); // none left
}

// Opens no window and keeps the titles of the windows asked for.
class TitleRecorder final : public ui::Toolkit {
  public:
    std::vector<std::string> titles;
    std::string_view name() const override { return "recorder"; }
    // The title is stored before the null window is returned, so it can be read although the
    // caller gets no window to work with.
    ui::OpenResult open(const ui::WindowSpec& spec) override {
        titles.push_back(spec.title);
        return {nullptr, "recorded"};
    }
    int show_box(const ui::BoxSpec& box) override { return ui::unattended_answer(box); }
};

// Blanks and zero bytes both count as no title, also when mixed in one field. Other text is shown
// without its trailing blanks: 13 characters and 67 blanks come out as "Bank accounts".
TEST_F(PanelCalls, ABlankTitleGivesThePanelsOwn) {
    struct Case {
        std::string title_field;
        const char* shown;
    };
    const Case cases[] = {
        {std::string(80, ' '), "Test dialog"},
        {std::string(80, '\0'), "Test dialog"}, // a block cleared with zeros
        {std::string(40, '\0') + std::string(40, ' '), "Test dialog"},
        {"Bank accounts" + std::string(67, ' '), "Bank accounts"},
    };
    for (const Case& c : cases) {
        auto recorder = std::make_shared<TitleRecorder>();
        start("");
        // This frame on the recording toolkit replaces the one from start(). It has a panel
        // library of its own, so the panel file is opened and activated again before the panel is
        // loaded.
        Frame& frame = m_frame.emplace(make_frame(k_bank_setup, {}, {}, recorder));
        records::put_text(frame.sp2_file_block, panels::file_block::file_name, "TEST.PAN");
        open_panel_file(frame);
        EXPECT_EQ(frame.return_code, 0);
        activate_panel_file(frame);
        namespace wb = panels::window_block;
        records::put_text(frame.sp2_window_block, wb::name, "TESTDLG");
        load_panel(frame);
        EXPECT_EQ(frame.return_code, 0);
        // The bytes are copied as they are, so zeros reach the block as zeros. std::copy checks no
        // length: a case longer than the title field would run into the bytes behind it.
        std::copy(c.title_field.begin(), c.title_field.end(),
                  frame.sp2_window_block.begin() + wb::title.offset);
        open_window(frame);
        EXPECT_EQ(recorder->titles, std::vector<std::string>{c.shown}) << c.shown;
    }
}

// A row counts two pixels and a column four: row 70 gives y 140, column 42 gives x 168. The panel
// is then held on the 640 by 768 screen: row -12 gives 0, row 500 would give 1000 but stops at 768
// - 200 = 568, and column 300 would give 1200 but stops at 640 - 300 = 340.
TEST(PanelPlacement, RowsAndColumnsArePixelsClampedOntoTheScreen) {
    panels::Panel panel;
    panel.height = 200;
    panel.width = 300;
    struct Case {
        int row, column, x, y;
    };
    const Case cases[] = {{70, 42, 168, 140}, {-12, 42, 168, 0}, {500, 300, 340, 568}};
    for (const Case& c : cases) {
        ui::Rect at = panels::placement(panel, c.row, c.column, {640, 768});
        EXPECT_EQ(at.x, c.x) << c.row;
        EXPECT_EQ(at.y, c.y) << c.row;
        EXPECT_EQ(at.w, 300);
    }
}

// A row takes 8 bytes, the code in the first two and the balance in the other six, so "01001234"
// gives "01" and "12.34". State positions count from 1 and go up by two for a row and by one for a
// column: the first cell of the second row is at 2 + 2 + 0 = 4, the "h" that blanks it.
TEST(GridRows, CellsByColumnAmountsEditedHiddenCellsBlank) {
    panels::PanelControl grid;
    grid.rows = 3;
    grid.row_width = 8;
    grid.state = 2;
    grid.states_per_row = 2;
    grid.columns = {{"Code", 0, 2, 40, false}, {"Balance", 2, 6, 80, true}};
    // Three full rows would take 24 bytes and this text has 23. The incomplete last row is left
    // out, not shown cut off.
    std::string data = "01001234"
                       "02000000"
                       "  00005";
    std::string states = " y"
                         " h"
                         "  "; // positions 2, 3 row 1; 4, 5 row 2
    std::vector<ui::Row> rows = panels::grid_rows(grid, data, states);
    ASSERT_EQ(rows.size(), 2u); // the third row passes the data handed over
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"01", "12.34"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"", "0.00"})); // position 4 is "h"
    // The last two digits are the cents, with zeros supplied where digits are missing. An amount
    // with a letter in it comes back unchanged.
    EXPECT_EQ(panels::edited_amount("5"), "0.05");
    EXPECT_EQ(panels::edited_amount("12A"), "12A");
}

// The panel is 200 wide and 100 high, so x 195 with width 10 ends outside at 205, and y 95 with
// height 10 at 105. One such fault refuses the whole file.
TEST_F(PanelCalls, APanelFileWithAFaultIsRefusedWhole) {
    auto file = [](const std::string& controls, const std::string& extra = "") {
        return R"({"panels": [{"name": "P1", "height": 100, "width": 200)" + extra +
               R"(, "controls": [)" + controls + "]}]}";
    };
    const std::string label = R"({"id": "a", "kind": "label", "x": 0, "y": 0, "w": 10, "h": 10})";
    struct Case {
        std::string text;
        const char* reason;
    };
    // An "in" entry has to name a group: the label "a" exists, yet as a group it is just as
    // unknown as "box", which does not exist at all.
    const Case cases[] = {
        {file(R"({"id": "a", "kind": "label", "x": 195, "y": 0, "w": 10, "h": 10})"),
         "panel P1, control \"a\" lies outside its panel"},
        {file(R"({"id": "a", "kind": "label", "x": 0, "y": 95, "w": 10, "h": 10})"),
         "control \"a\" lies outside its panel"},
        {file(label + "," + label), "panel P1, control \"a\" repeats its id"},
        {file(R"({"id": "a", "kind": "edit", "field": 3, "x": 0, "y": 0, "w": 1, "h": 1},)"
              R"({"id": "b", "kind": "edit", "field": 3, "x": 0, "y": 0, "w": 1, "h": 1})"),
         "control \"b\" repeats field 3"},
        {file(R"({"id": "a", "kind": "slider", "x": 0, "y": 0, "w": 1, "h": 1})"),
         "control \"a\" has the unknown kind \"slider\""},
        {file(R"({"id": "a", "kind": "edit", "in": "box", "x": 0, "y": 0, "w": 1, "h": 1})"),
         "control \"a\" names the unknown group \"box\""},
        {file(label +
              R"(, {"id": "b", "kind": "edit", "in": "a", "x": 0, "y": 0, "w": 1, "h": 1})"),
         "control \"b\" names the unknown group \"a\""},
        {file(R"({"id": "a", "kind": "edit", "data": [-1, 5], "x": 0, "y": 0, "w": 1, "h": 1})"),
         "control \"a\" has a negative data offset"},
        {file(R"({"id": "a", "kind": "button", "key": 359, "x": 0, "y": 0, "w": 1, "h": 1})"),
         "control \"a\" \"key\" is out of range"},
        {file(
             R"({"id": "a", "kind": "embedded", "class": "calendar", "x": 0, "y": 0, "w": 1, "h": 1})"),
         "has the unknown class \"calendar\""},
        {file(R"({"kind": "label", "x": 0, "y": 0, "w": 1, "h": 1})"), "has no id"},
    };
    for (const Case& c : cases) {
        write_file(work() / "BAD.PAN", c.text);
        Frame& frame = start("");
        // The error buffer belongs to the fixture and grows from case to case, so the checks look
        // only at the text added after this point.
        std::size_t said = errors().size();
        records::put_text(frame.sp2_file_block, panels::file_block::file_name, "BAD.PAN");
        open_panel_file(frame);
        EXPECT_EQ(frame.return_code, panels::k_not_a_panel_file) << c.reason;
        std::string line = errors().substr(said);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << c.reason << ": " << line;
        EXPECT_TRUE(line.starts_with("panel file BAD.PAN is not a panel file: ")) << line;
    }
}

// A 4 by 2 picture lies in MSIGNED, and a 6 by 6 one of the same name one folder up. The shown
// value is the picture's size, so it tells which file was read: the name with "..\" must show
// nothing, not "6x6".
TEST_F(PanelCalls, ImageFieldsShowTheirFileFromTheSignatureFolder) {
    write_file(install() / "MSIGNED" / "SIG1.BMP",
               test::two_colour_bmp(4, 2, {255, 255, 255}, {0, 0, 0}));
    write_file(install() / "MSIGNED" / "BROKEN.BMP", "BM broken");
    write_file(install() / "SIG1.BMP", test::two_colour_bmp(6, 6, {0, 0, 0}, {0, 0, 0}));
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"SIG1.BMP", "4x2"},  {"sig1.bmp", "4x2"}, // letter case as the host ignored it
        {"(blank).bmp", ""},  {"", ""},
        {"MISSING.BMP", ""},  {"BROKEN.BMP", ""},
        {"..\\SIG1.BMP", ""},
    };
    for (const Case& c : cases) {
        Frame& frame = start("key Enter\n");
        Dialog dialog(frame, "TESTDLG", {58, 0, 16});
        ASSERT_TRUE(dialog.open_step());
        show_signature_field(frame, 14, c.name);
        // A picture that is missing, damaged or outside the folder is no error for the caller: the
        // answer stays 0 and the field is empty.
        EXPECT_EQ(frame.return_code, 0);
        dialog.first_time_step();
        dialog.converse_step();
        std::vector<nlohmann::json> waits = transcript();
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(control(waits[0], "signature_image_1")["value"], c.shown) << c.name;
        // Code 8 hands back the name the field shows.
        std::fill(frame.sp2_field_block.begin() + 154, frame.sp2_field_block.end(), 'x');
        // The block was filled with x from byte 154 on, so a name found there afterwards was
        // written by this call. It comes back as it was given, letter case included, even where no
        // picture is shown.
        frame.platform.panels.call(panels::FunctionCode::get_field, frame.sp2_field_block);
        EXPECT_EQ(records::trimmed(records::get_text(panels::view(frame.sp2_field_block),
                                                     panels::field_block::value)),
                  std::string(c.name).substr(0, 12))
            << c.name;
        dialog.close_step();
    }
}

// This test creates no SIG1.BMP, but a missing picture alone would answer 0, so the code can only
// be about the field number.
TEST_F(PanelCalls, AFieldNumberNoPanelHasAnswersNonZero) {
    Frame& frame = start("");
    show_signature_field(frame, 2000, "SIG1.BMP");
    EXPECT_EQ(frame.return_code, panels::k_no_such_field);
}

// Two of the four files are offered, hence "row 0 of 2": the ending counts in either letter case,
// TREASURER1.BMP is too long and ACTLIST.DAT is no picture.
TEST_F(PanelCalls, TheSignatureFileDialogAnswersTheChosenName) {
    write_file(install() / "MSIGNED" / "ALICE.BMP", "BM");
    write_file(install() / "MSIGNED" / "bob.bmp", "BM");
    write_file(install() / "MSIGNED" / "TREASURER1.BMP", "BM"); // 14 characters: not offered
    write_file(install() / "MSIGNED" / "ACTLIST.DAT", "1001\n");
    struct Case {
        const char* script;
        const char* chosen;
        std::int16_t key;
    };
    // A finish step gives key -16 whether or not a file was chosen, so a cancelled dialog differs
    // from a choice by its blank name, not by its key. Esc and close give -5.
    const Case cases[] = {
        {"select signature_files 2\nfinish signature_files \"bob.bmp\"", "bob.bmp", -16},
        {"finish signature_files \"CANCEL\"", "", -16},
        {"finish signature_files \"\"", "", -16},
        {"key Esc", "", -5},
        {"close", "", -5},
    };
    for (const Case& c : cases) {
        Frame& frame = start(c.script);
        OcxfileDialog dialog(frame);
        dialog.run();
        EXPECT_EQ(dialog.chosen(), fixed_text(c.chosen, 20)) << c.script;
        EXPECT_EQ(dialog.key(), c.key) << c.script;
        EXPECT_EQ(script_errors(), "") << c.script;
        std::vector<nlohmann::json> waits = transcript();
        // Select and finish run within one wait, so there is one entry. It shows the window as the
        // wait began, which is why row 0 stands there even in the case that selects row 2.
        ASSERT_EQ(waits.size(), 1u) << c.script;
        EXPECT_EQ(waits[0]["window"], "OCXFILE");
        EXPECT_EQ(waits[0]["cursor"], "signature_files");
        EXPECT_EQ(control(waits[0], "signature_files")["value"], "row 0 of 2");
    }
}

// A small BRWCOA.DAT in the community's data folder.
void write_browse_file(const std::filesystem::path& work) {
    // The folder has to exist before the file is created in it. The file name below uses the
    // host's backslash and is relative to the current folder, which the fixture has set to its
    // working folder.
    std::filesystem::create_directories(work / "12");
    files::File browse("12\\BRWCOA.DAT", files::FileSpec::of(records::brwcoa::k_layout));
    // ASSERT_TRUE returns from the function it stands in, so that function must be void. A failure
    // here ends this helper, not the test that called it.
    ASSERT_TRUE(browse.open(files::OpenMode::output).successful());
    for (auto [description, account] :
         {std::pair{"Operating cash", "10100000"}, std::pair{"Reserve cash", "10200001"},
          std::pair{"Payroll cash", "10200002"}}) {
        std::string record(records::brwcoa::k_length, ' ');
        records::put_text(record, records::brwcoa::account_description, description);
        records::put_text(record, records::brwcoa::gl_account, account);
        record[38] = '-';
        ASSERT_TRUE(browse.write(record).successful());
    }
    browse.close();
}

// The browser is driven directly, without a frame. The second argument of set gives the kind of
// member, 0 for a property and 1 for the method FillData, which comes last because it builds the
// list from the properties set before it.
TEST_F(PanelCalls, TheAccountBrowserListsTheBrowseFile) {
    write_browse_file(work());
    panels::PanelControl control;
    control.id = "accounts";
    control.kind = ui::ControlKind::embedded;
    control.embedded_class = panels::EmbeddedClass::account_browser;
    struct Case {
        const char* community;
        const char* use_cc;
        const char* default_account;
        std::vector<std::string> accounts;
        std::optional<std::size_t> preselected;
    };
    // With UseCC "T" an account shows as 10200-001, with "F" as its first five digits. Two of the
    // accounts then look the same, and the default picks the first match, index 1 counted from 0.
    // A blank default picks none.
    const Case cases[] = {
        {"12", "T", "10200-001", {"10100-000", "10200-001", "10200-002"}, 1},
        {"12", "F", "10200    ", {"10100", "10200", "10200"}, 1},
        {"12", "T", "         ", {"10100-000", "10200-001", "10200-002"}, std::nullopt},
        {"1/", "T", "", {}, std::nullopt}, // not a community code: nothing is listed
        {"99", "T", "", {}, std::nullopt}, // no browse file
    };
    for (const Case& c : cases) {
        panels::EmbeddedControl browser(control, install_setting());
        EXPECT_EQ(browser.set("CommID", 0, c.community), 0);
        EXPECT_EQ(browser.set("UseNoSFlg", 0, "T"), 0);
        EXPECT_EQ(browser.set("UseCC", 0, c.use_cc), 0);
        EXPECT_EQ(browser.set("DfltAcct", 0, c.default_account), 0);
        EXPECT_EQ(browser.set("FillData", 1, ""), 0);
        std::vector<std::string> accounts;
        for (const ui::Row& row : browser.rows())
            accounts.push_back(row.cells.at(0));
        EXPECT_EQ(accounts, c.accounts) << c.use_cc << c.default_account;
        EXPECT_EQ(browser.preselected(), c.preselected) << c.default_account;
        // The value of a row keeps all eight digits whatever UseCC says, so rows that both show
        // 10200 can still be told apart.
        if (!browser.rows().empty()) {
            EXPECT_EQ(browser.rows()[1].value, "10200001");
            EXPECT_EQ(browser.rows()[1].cells.at(1), "Reserve cash");
        }
    }
}

// The properties are set and FillData is called before the window opens, so the list is ready when
// the wait begins. ReturnValue is read after the wait: it holds the text of the finish step, or
// blanks if Esc ended the wait.
TEST_F(PanelCalls, MembersThroughCodes80And81) {
    write_browse_file(work());
    struct Case {
        const char* script;
        const char* answer;
    };
    const Case cases[] = {
        {"select accounts 3\nfinish accounts \"10200002\"", "10200002"},
        {"finish accounts \"ADD\"", "ADD"},
        {"finish accounts \"CANCEL\"", "CANCEL"},
        {"key Esc", ""}, // nothing finished: the property is blank
    };
    for (const Case& c : cases) {
        Frame& frame = start(c.script);
        Dialog dialog(frame, "OCXBW1", {0, 1, 1});
        ASSERT_TRUE(dialog.open_step());
        auto member = [](const char* name) { return interface_member(k_ocxbw1_interface, name); };
        set_control_property(frame, member("CommID"), "12 ");
        set_control_property(frame, member("UseCC"), "T");
        set_control_property(frame, member("DfltAcct"), "10200-001");
        invoke_control_method(frame, member("FillData"));
        EXPECT_EQ(frame.return_code, 0);
        place_and_open_window(frame, "OCXBW1");
        dialog.converse_step();
        EXPECT_EQ(records::trimmed(read_control_property(frame, member("ReturnValue"))), c.answer)
            << c.script;
        // The default 10200-001 is the second of three accounts: index 1 in the browser is row 2
        // here, where rows count from 1. The script's "select accounts 3" does not show, because
        // the entry describes the start of the wait.
        EXPECT_EQ(control(transcript().at(0), "accounts")["value"], "row 2 of 3");
        dialog.close_step();
    }
    Frame& frame = start("");
    Dialog dialog(frame, "OCXBW1", {0, 1, 1});
    ASSERT_TRUE(dialog.open_step());
    // A member the control lacks, and a kind that does not fit the member.
    InterfaceMember unknown{"Colour", 0, 0, 0, 0};
    set_control_property(frame, unknown, "red");
    EXPECT_EQ(frame.return_code, panels::k_unknown_member);
    InterfaceMember method_as_property{"FillData", 0, 0, 0, 0};
    set_control_property(frame, method_as_property, "x");
    // The control does have FillData, so the answer is about the wrong kind and not about an
    // unknown member. Reading it as a property fails in the same way.
    EXPECT_EQ(frame.return_code, panels::k_member_kind);
    read_control_property(frame, interface_member(k_ocxbw1_interface, "FillData"));
    EXPECT_EQ(frame.return_code, panels::k_member_kind);
}

// The answer file is asked first, then the script, and a box that neither answers counts as
// unattended. An empty optional stands for a line that is no number and passes the question on to
// the script, whose 1 means yes.
TEST_F(PanelCalls, BoxesThroughTheScriptAndTheAnswerFile) {
    Frame& frame = start("box \"OK to delete\" 1\n", {std::nullopt});
    frame.message_text = fixed_text("OK to delete ?", 80);
    EXPECT_TRUE(ask_yes_no(frame)); // the answer file's line is no number: the script answers
    frame.message_text = fixed_text("OK to delete ?", 80);
    EXPECT_FALSE(ask_yes_no(frame)); // the script has ended: unattended
    Frame& answered = start("box \"Saved\" 1\n", {2});
    answered.message_text = fixed_text("Saved", 80);
    show_message(answered);
    EXPECT_EQ(answered.return_code, 2); // the answer file wins, the script's step stays
    // A box answered from the answer file does not reach the script's toolkit, so the transcript
    // has no entry for it. It is still written to the buffer that boxes() reads.
    std::vector<nlohmann::json> lines = transcript();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(boxes().back().line_1, "[Saved" + std::string(74, ' '));
}

// The script step names just a part of the box's text, "OK to delete" out of "OK to delete ?". The
// first line is 80 characters wide with its bracket: 1 + 14 + 65.
TEST_F(PanelCalls, BoxesInTheTranscript) {
    Frame& frame = start("box \"OK to delete\" 1\n");
    frame.message_text = fixed_text("OK to delete ?", 80);
    ask_yes_no(frame);
    std::vector<nlohmann::json> lines = transcript();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["box"], "[SY - VURO MESSAGE]");
    EXPECT_EQ(lines[0]["lines"][0], "[OK to delete ?" + std::string(65, ' '));
    EXPECT_EQ(lines[0]["answer"], 1);
}

} // namespace
} // namespace vuro::frame::testing
