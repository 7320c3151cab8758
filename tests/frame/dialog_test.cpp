/*
 * Plays scripted keys, clicks and typing against the TESTDLG panel and checks what a dialog hands
 * to its program. Most tests call `start` with a script, build a `TestDialog` on the frame it
 * returns and call `run`. The dialog copies its record to the panel, waits for the script, copies
 * the panel back and dispatches the key, and `on_key` logs what it saw at that moment. The tests
 * then compare that log, the transcript of the waits and the script's errors. Window centring is
 * tested apart, on a plain frame without a script.
 */
#include "frame/control_panel.hpp"
#include "frame/dialog.hpp"
#include "frame/panel_calls.hpp"
#include "tests/frame/dialog_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::frame::testing {
namespace {

// The record of the test dialog: name 0-9, flag 10, three list rows of code and balance
// 11-34, description 35-44 (display), detail code 45-49, 50-57 no control.
const std::string k_record = "ALICE     Y01001234"
                             "02000000"
                             "  000050"
                             "DESCRIPTIO"
                             "AB   "
                             "xxxxxxxx";

// What one key dispatch saw. The data is a copy of the panel area at that moment, so later
// converses do not alter it.
struct Converse {
    std::int16_t key;
    std::int16_t cursor_field;
    std::int16_t last_field;
    std::string data;
    bool copied_back;
    std::vector<std::int16_t> exits;
};

// Runs TESTDLG as a program's dialog would, logging what every key dispatch saw.
class TestDialog : public Dialog {
  public:
    // `ends_after` is the number of dispatches after which the dialog ends itself. The default
    // length of 58 is that of `k_record`, and 16 is the number of state letters.
    explicit TestDialog(Frame& frame, std::size_t ends_after = 1, std::size_t data_length = 58)
        : Dialog(frame, "TESTDLG", {data_length, 0, 16}), m_ends_after(ends_after) {}

    std::string record = k_record;
    // One letter for each state position, where position 1 is index 0. Blanks leave the controls
    // usable.
    std::string state_letters = std::string(16, ' ');
    std::vector<Converse> log;
    int first_time_setups = 0;

  protected:
    void first_time_setup() override {
        ++first_time_setups;
        Dialog::first_time_setup();
    }
    // Copies without a length check, so the data area must be at least as long as the record. A
    // subclass with a shorter area has to override this.
    void record_to_panel() override {
        std::copy(record.begin(), record.end(), data().begin());
        std::copy(state_letters.begin(), state_letters.end(), states().begin());
    }
    void panel_to_record() override {
        record.assign(data().begin(), data().end());
        m_copied = true;
    }
    void field_exit(std::int16_t field) override { m_exits.push_back(field); }
    // Clears the copy flag and the exits after logging, so that each entry tells only what
    // happened since the dispatch before it. Setting the end event here is what lets `run` return.
    void on_key(std::int16_t key) override {
        log.push_back({key, cursor_field(), last_field, std::string(data().begin(), data().end()),
                       m_copied, m_exits});
        m_copied = false;
        m_exits.clear();
        if (log.size() >= m_ends_after)
            event = k_end_event;
    }

  private:
    std::size_t m_ends_after;
    bool m_copied = false;
    std::vector<std::int16_t> m_exits;
};

using DialogPattern = DialogFixture;

TEST_F(DialogPattern, KeysFieldsAndDataOfOneConverse) {
    struct Case {
        const char* script;
        std::int16_t key;
        std::int16_t cursor_field;
        std::int16_t last_field;
    };
    // The cursor starts in field 1. Tab takes it to field 2, ShiftTab goes round to field 6, and a
    // click on the list reports -4 with the cursor in field 3. In each of these the last field
    // stays 1, the field that was left.
    const Case cases[] = {
        {"window TESTDLG\nkey Enter", 13, 1, 1},
        {"key Tab", 9, 2, 1},
        {"key ShiftTab", 271, 6, 1},
        {"click list", -4, 3, 1},
        {"type flag \"x\"", -5, 0, 0}, // a check box takes no text: the step fails
        {"key F4", 318, 1, 1},
        {"press ok", 352, 1, 1},
        {"press 351", 351, 1, 1},
        {"key Esc", 27, 1, 1},
    };
    for (const Case& c : cases) {
        // `start` replaces the frame of the case before, so the dialog is built inside the loop
        // and is gone before its frame is.
        Frame& frame = start(c.script);
        TestDialog dialog(frame);
        dialog.run();
        // -5 is this table's own mark for a step that the script cannot carry out. No key reaches
        // the dialog then, and only the script's error tells why.
        if (c.key == -5) {
            EXPECT_TRUE(dialog.log.empty()) << c.script;
            EXPECT_NE(script_errors().find("does not take this step"), std::string::npos);
            continue;
        }
        ASSERT_EQ(dialog.log.size(), 1u) << c.script;
        const Converse& seen = dialog.log[0];
        EXPECT_EQ(seen.key, c.key) << c.script;
        EXPECT_EQ(seen.cursor_field, c.cursor_field) << c.script;
        EXPECT_EQ(seen.last_field, c.last_field) << c.script;
        EXPECT_TRUE(seen.copied_back) << c.script;
        EXPECT_EQ(seen.exits, std::vector<std::int16_t>{c.last_field}) << c.script;
        EXPECT_EQ(seen.data, k_record) << c.script; // nothing typed: every byte as it was
        EXPECT_FALSE(dialog.is_open()) << c.script;
        EXPECT_EQ(dialog.first_time_setups, 1) << c.script;
    }
}

TEST_F(DialogPattern, TypedTextComesBackPaddedAndDisplayBytesStay) {
    Frame& frame = start("type name \"Bob\"\nuntick flag\ntype detail_code \"XY\"\nkey Enter\n"
                         "type name \"Al\\u\"\nkey Enter\n");
    // Each step on another control than the cursor's is a click there first: converses 1, 2
    // and 4 end with the cursor moved, 3 and 5 with Enter.
    TestDialog dialog(frame, 5);
    dialog.record[40] = '\0'; // a NUL shows as a blank, and the display is never written
    dialog.run();
    ASSERT_EQ(dialog.log.size(), 5u);
    // The name field is 10 bytes wide, so Bob comes back with seven blanks. The flag already reads
    // N, because the untick that moved the cursor is part of the same converse.
    EXPECT_EQ(dialog.log[0].data.substr(0, 11), "Bob       N");
    const Converse& entered = dialog.log[2];
    EXPECT_EQ(entered.key, 13);
    EXPECT_EQ(entered.data.substr(0, 11), "Bob       N");
    EXPECT_EQ(entered.data.substr(11, 24), k_record.substr(11, 24)); // grid untouched
    // Index 40 of the record is the sixth byte of the description, which starts at 35. The length
    // is given because the string would otherwise end at the NUL.
    EXPECT_EQ(entered.data.substr(35, 10), std::string("DESCR\0PTIO", 10));
    EXPECT_EQ(entered.data.substr(45, 5), "XY   ");
    EXPECT_EQ(entered.data.substr(50), "xxxxxxxx");
    // A typed backslash is an ordinary character: four characters and six blanks fill the field.
    EXPECT_EQ(dialog.log[4].data.substr(0, 10), "Al\\u      ");
    std::vector<nlohmann::json> waits = transcript();
    ASSERT_EQ(waits.size(), 5u);
    EXPECT_EQ(control(waits[0], "name")["value"], "ALICE");
    EXPECT_EQ(control(waits[0], "description")["value"], "DESCR PTIO");
    EXPECT_EQ(control(waits[0], "list")["value"], "row 0 of 3");
    EXPECT_EQ(control(waits[0], "far")["value"], ""); // its range passes the area
    EXPECT_EQ(control(waits[1], "name")["value"], "Bob");
}

TEST_F(DialogPattern, RebuildOpensAgainAtThePanelsOwnPlaceWithoutCopyingBack) {
    // The rebuild is dispatched as key -9 with no field exit and no copy back, so anything on the
    // panel at that moment does not reach the record. The second converse is an ordinary Enter,
    // and the first-time setup is not run again.
    Frame& frame = start("rebuild\nkey Enter\n");
    TestDialog dialog(frame, 2);
    dialog.run();
    ASSERT_EQ(dialog.log.size(), 2u);
    EXPECT_EQ(dialog.log[0].key, -9);
    EXPECT_FALSE(dialog.log[0].copied_back);
    EXPECT_TRUE(dialog.log[0].exits.empty());
    EXPECT_EQ(dialog.log[1].key, 13);
    EXPECT_TRUE(dialog.log[1].copied_back);
    EXPECT_EQ(dialog.first_time_setups, 1);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, panels::window_block::row), 10);
    EXPECT_EQ(panels::get_word(frame.sp2_window_block, panels::window_block::column), 20);
}

TEST_F(DialogPattern, ANonZeroModeShowsAndReturnsAtOnce) {
    Frame& frame = start("key Enter\n");
    TestDialog dialog(frame);
    // The steps are called one by one in place of `run`, because the mode has to be set between
    // the first-time setup and the converse.
    ASSERT_TRUE(dialog.open_step());
    dialog.first_time_step();
    dialog.converse_mode = 2;
    dialog.converse_step();
    EXPECT_EQ(dialog.key(), 0);
    EXPECT_EQ(dialog.converse_mode, 0);
    EXPECT_TRUE(transcript().empty()); // no wait
    // The mode went back to 0 by itself, so this second converse waits and takes the Enter that
    // the first one left in the script.
    dialog.converse_step();
    EXPECT_EQ(dialog.key(), 13);
    dialog.close_step();
}

TEST_F(DialogPattern, ClosingTheWindowEndsTheDialog) {
    Frame& frame = start("close\n");
    TestDialog dialog(frame);
    dialog.run();
    // Closing the window sets the end event directly, so a program gets no key for it.
    EXPECT_TRUE(dialog.log.empty());
    EXPECT_EQ(dialog.event, Dialog::k_end_event);
    EXPECT_FALSE(dialog.is_open());
}

TEST_F(DialogPattern, AMissingPanelReturnsAtOnceWithOneLine) {
    Frame& frame = start("key Enter\n");
    Dialog dialog(frame, "NOPANEL", {});
    dialog.run();
    // Event 1 tells the program that the panel never opened, and the window block's status gives
    // the failure. No converse is reached, so the Enter in the script is never used.
    EXPECT_EQ(dialog.event, 1);
    EXPECT_NE(panels::get_word(frame.sp2_window_block, panels::window_block::status), 0);
    EXPECT_TRUE(transcript().empty());
    EXPECT_EQ(errors(), "panel NOPANEL is not in the open panel files (TEST.PAN)\n");
}

TEST_F(DialogPattern, WithoutWindowsNoPanelLoads) {
    use_install_folder();
    // Made without a toolkit, unlike the frame from `start`, so the run has no windows.
    Frame frame = make_frame(k_bank_setup);
    records::put_text(frame.sp2_file_block, panels::file_block::file_name, "TEST.PAN");
    open_panel_file(frame);
    TestDialog dialog(frame);
    dialog.run();
    EXPECT_EQ(dialog.event, 1);
    EXPECT_NE(errors().find("panel TESTDLG cannot be shown: no windows in this run"),
              std::string::npos);
}

TEST_F(DialogPattern, StateLettersHideAndProtect) {
    struct Case {
        std::size_t position;
        char letter;
        const char* script;
        const char* failure; // empty: the script runs through
    };
    // Letter g protects and h hides, while i, y and a blank leave the control usable. Where a
    // failure is named, the `expect` step passes and the step after it is refused. Hiding ok also
    // blocks `press 352`, so naming the key's number is no way round the state.
    const Case cases[] = {
        {1, 'g', "expect protected name\ntype name \"x\"", "is protected"},
        {1, 'h', "expect hidden name\ntype name \"x\"", "is hidden"},
        {1, 'i', "type name \"x\"\nkey Enter", ""},
        {1, 'y', "type name \"x\"\nkey Enter", ""},
        {4, 'h', "expect hidden detail_code\ntype detail_code \"x\"", "is hidden"},
        {4, 'g', "expect protected detail_code", ""},
        {2, 'h', "expect hidden flag\ntick flag", "is hidden"},
        {6, 'g', "expect protected ok\npress ok", "is protected"},
        {6, 'h', "expect hidden ok\npress 352", "is hidden"},
        {7, ' ', "press cancel", ""},
        {5, 'h', "expect hidden signature_image_1", ""},
        {3, 'h', "expect hidden description", ""},
        {10, 'h', "expect list \"row 0 of 3\"", ""},
    };
    for (const Case& c : cases) {
        Frame& frame = start(c.script);
        TestDialog dialog(frame);
        dialog.state_letters[c.position - 1] = c.letter;
        dialog.run();
        std::string said = script_errors();
        if (*c.failure)
            EXPECT_NE(said.find(c.failure), std::string::npos) << c.script << ": " << said;
        else
            EXPECT_EQ(said, "") << c.script;
    }
}

// TESTDLG with an event field: the last two bytes of a 50-byte data area, inside the detail
// code's range, so that typing there hands the dialog an event.
class EventDialog : public TestDialog {
  public:
    // With 50 bytes the area ends with the detail code at 45-49, and the event takes 48-49. Typing
    // XYZ98 therefore gives event 98, and XYZ00 gives 0.
    explicit EventDialog(Frame& frame) : TestDialog(frame, 1, 50) {}
    int converses = 0;

  protected:
    bool has_event_field() const override { return true; }
    // Leaves out the base class's copy, which would write 58 bytes into an area of 50. It runs
    // once for each converse, so it serves as the counter, and what was typed stays in the area.
    void record_to_panel() override { ++converses; }
    void panel_to_record() override {}
};

TEST_F(DialogPattern, APanelEventConversesAgainWithoutDispatch) {
    struct Case {
        const char* script;
        int converses;
        std::size_t dispatched;
        int event;
    };
    // The typing into the detail code is a click there first: a converse that ends with the
    // cursor moved, and with the event typed already in the field.
    const Case cases[] = {
        {"type detail_code \"XYZ98\"\nkey Enter\ntype detail_code \"XYZ00\"\nkey Esc", 3, 1, 99},
        {"type detail_code \"XYZ98\"\nkey Enter\nclose", 3, 0, 99},
        {"type detail_code \"XYZ98\"\nkey Enter", 3, 0, 99}, // the script's end closes
    };
    for (const Case& c : cases) {
        Frame& frame = start(c.script);
        EventDialog dialog(frame);
        dialog.run();
        EXPECT_EQ(dialog.converses, c.converses) << c.script;
        EXPECT_EQ(dialog.log.size(), c.dispatched) << c.script;
        EXPECT_EQ(dialog.event, c.event) << c.script;
    }
}

using CentreWindow = FrameFixture;

TEST_F(CentreWindow, RowAndColumnFromTheScreen) {
    struct Case {
        const char* screen_height;
        const char* screen_width;
        int height;
        int width;
        int row;
        int column;
    };
    // The row is a quarter of the height left over and the column an eighth of the width: (480 -
    // 200) / 4 = 70 and (640 - 300) / 8 = 42.5, cut to 42. A window larger than the screen gives
    // negative values, as in (1024 - 1100) / 8 = -9.5, cut to -9.
    const Case cases[] = {
        {"00480", "00640", 200, 300, 70, 42},
        {"00100", "00640", 150, 300, -12, 42}, // truncated toward zero, not -13
        {"     ", "01024", 0, 1100, 0, -9},    // a blank screen size reads as 0
    };
    for (const Case& c : cases) {
        Frame frame = make_frame(k_bank_setup);
        records::put_text(frame.block, host_block::screen_height, c.screen_height);
        records::put_text(frame.block, host_block::screen_width, c.screen_width);
        panels::put_word(frame.sp2_window_block, panels::window_block::height, c.height);
        panels::put_word(frame.sp2_window_block, panels::window_block::width, c.width);
        centre_window(frame);
        EXPECT_EQ(panels::get_word(frame.sp2_window_block, panels::window_block::row), c.row);
        EXPECT_EQ(panels::get_word(frame.sp2_window_block, panels::window_block::column), c.column);
    }
}

} // namespace
} // namespace vuro::frame::testing
