/*
 * Tests the scripted toolkit from script text to recorded result, and the toolkit that opens no
 * windows. Parser tests look at the steps directly. Most player tests go through `play`, which
 * opens one sample window, lets the script drive a given number of waits and collects the events,
 * the transcript and the error text. A wait plays steps until one of them yields an event, so the
 * number of waits in a test has to follow from its script. Message boxes are tested on the toolkit
 * itself, without a window.
 */
#include "platform/ui/none/toolkit.hpp"
#include "platform/ui/script/player.hpp"
#include "platform/ui/script/script.hpp"
#include "platform/ui/script/toolkit.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace vuro::ui {
namespace {

TEST(ScriptParse, StepsAndTheirArguments) {
    Script script = parse_script("# a comment\n"
                                 "window MAIN\n"
                                 "type name \"Say \\\"hi\\\" \\\\ # not a comment\"  # comment\n"
                                 "select list 3\n"
                                 "key ShiftTab\n"
                                 "expect hidden store_id\n"
                                 "expect name \"x\"\n"
                                 "box \"OK to\" 1\n"
                                 "\n"
                                 "press 356\n"
                                 "alt C\n");
    ASSERT_EQ(script.steps.size(), 9u);
    EXPECT_EQ(script.steps[0].kind, StepKind::window);
    EXPECT_EQ(script.steps[0].target, "MAIN");
    // Inside quotes a backslash makes the next quote or backslash literal and # is plain text;
    // only the # after the closing quote starts a comment.
    EXPECT_EQ(script.steps[1].text, "Say \"hi\" \\ # not a comment");
    EXPECT_EQ(script.steps[1].line, 3u);
    EXPECT_EQ(script.steps[2].row, 3u);
    EXPECT_EQ(script.steps[3].key, Key::shift_tab);
    EXPECT_EQ(script.steps[4].kind, StepKind::expect_hidden);
    EXPECT_EQ(script.steps[5].kind, StepKind::expect_text);
    EXPECT_EQ(script.steps[6].answer, 1);
    EXPECT_EQ(script.steps[7].target, "356");
    EXPECT_EQ(script.steps[8].kind, StepKind::alt);
    EXPECT_EQ(script.steps[8].text, "C");
}

TEST(ScriptParse, FaultyLinesNameTheirLine) {
    // Besides unknown words and missing arguments, these cover quoting: text must be quoted, while
    // the step word and the window name must not be. Rows start at 1, so row 0 is refused.
    const char* faults[] = {
        "jump x",      "type name text",  "type name",        "select list 0", "key Space",
        "box hello 1", "box \"x\" yes",   "type name \"open", "close now",     "\"window\" MAIN",
        "expect name", "window \"MAIN\"", "alt cc",           "alt \"c\"",     "alt -",
    };
    for (const char* fault : faults) {
        try {
            parse_script(std::string("window MAIN\n") + fault + "\n");
            // Reached only when the parser accepted the faulty line.
            ADD_FAILURE() << fault;
        } catch (const ScriptError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("line 2:"))
                << fault << ": " << error.what();
        }
    }
}

// The order of the controls matters to the key tests: the cursor starts on `name`, Tab goes on to
// `flag`, and ShiftTab wraps round to `agree`, the last one.
WindowSpec sample_window() {
    WindowSpec spec;
    spec.name = "MAIN";
    // The reference points into the vector, and the next `add` may move its elements, so it must
    // be used before another control is added.
    auto add = [&](std::string id, ControlKind kind) -> ControlSpec& {
        ControlSpec control;
        control.id = std::move(id);
        control.kind = kind;
        spec.controls.push_back(std::move(control));
        return spec.controls.back();
    };
    add("caption", ControlKind::label).text = "Name";
    // The limit of 5 is what `TypedTextMustFitTheControl` tests from both sides.
    add("name", ControlKind::edit).max_length = 5;
    add("flag", ControlKind::check);
    add("list", ControlKind::grid);
    add("note", ControlKind::display);
    add("box", ControlKind::group);
    // Being in the group, this control is hidden along with `box`, though nothing hides it by
    // itself.
    add("inside", ControlKind::edit).group = "box";
    // The letter after & is the one an `alt` step names, in either case. `Select` finishes the
    // list with the value of the selected row, `Use` with its own value USE.
    add("chooser", ControlKind::embedded).embedded.buttons = {{"&Select", ""}, {"&Use", "USE"}};
    ControlSpec& ok = add("ok", ControlKind::button);
    // A `press` step finds the button by this alias as well as by its id.
    ok.alias = "352";
    // Only this check box reports clicks, so ticking it gives `check_clicked`, while ticking
    // `flag` from elsewhere shows up as a cursor move.
    add("agree", ControlKind::check).reports_clicks = true;
    return spec;
}

// Plays the script on the sample window through the script back end.
struct Played {
    std::vector<Event> events;
    std::vector<nlohmann::json> transcript;
    std::string errors;
};

Played play(
    const std::string& text, int waits,
    const std::function<void(Window&)>& prepare = [](Window&) {}) {
    // The folder and the error stream are declared before the toolkit that is given them, so they
    // are destroyed after it.
    test::TempFolder folder;
    std::ostringstream errors;
    auto toolkit =
        make_script_toolkit(parse_script(text), folder.path() / "transcript.jsonl", errors);
    OpenResult opened = toolkit->open(sample_window());
    EXPECT_TRUE(opened.window);
    opened.window->set_rows("list", {{{"a"}, ""}, {{"b"}, ""}});
    opened.window->set_rows("chooser", {{{"A.BMP"}, "A.BMP"}, {{"B.BMP"}, "B.BMP"}});
    // Runs after the rows are set and before the first wait, so its changes already show in the
    // first transcript entry.
    prepare(*opened.window);
    Played played;
    // Asking for more waits than the script has events for is allowed: once the steps have run
    // out, a wait gives `closed`.
    for (int i = 0; i < waits; ++i)
        played.events.push_back(opened.window->wait());
    // Each line of the transcript is one JSON object, and each wait adds one, so entry i belongs
    // to event i.
    std::istringstream lines(test::read_file(folder.path() / "transcript.jsonl"));
    for (std::string line; std::getline(lines, line);)
        played.transcript.push_back(nlohmann::json::parse(line));
    played.errors = errors.str();
    return played;
}

TEST(ScriptPlayer, StepsEndWaitsWithTheirEvents) {
    struct Case {
        const char* script;
        EventKind kind;
        const char* control;
        const char* cursor;
        const char* left;
    };
    // Typing into the control that has the cursor gives no event, so in the first case the same
    // wait goes on to Enter and ends there. An empty script ends its first wait with `closed`.
    const Case cases[] = {
        {"type name \"abc\"\nkey Enter", EventKind::key, "name", "name", ""},
        {"key Tab", EventKind::key, "flag", "flag", "name"},
        {"key ShiftTab", EventKind::key, "agree", "agree", "name"},
        {"click list", EventKind::cursor_moved, "list", "list", "name"},
        {"press 352", EventKind::button, "ok", "name", ""},
        {"press ok", EventKind::button, "ok", "name", ""},
        {"tick agree", EventKind::check_clicked, "agree", "agree", ""},
        // On a control the cursor is not on, a step is a click there first: the wait ends
        // with the control left; on the cursor's control it goes on to the next step.
        {"tick flag\nclose", EventKind::cursor_moved, "flag", "flag", "name"},
        {"untick flag", EventKind::cursor_moved, "flag", "flag", "name"},
        {"select list 2", EventKind::cursor_moved, "list", "list", "name"},
        {"key Tab\ntick flag\nclose", EventKind::key, "flag", "flag", "name"},
        {"type name \"abc\"\nclose", EventKind::closed, "", "name", ""},
        {"finish chooser \"A.BMP\"", EventKind::finished, "chooser", "name", ""},
        {"rebuild", EventKind::rebuild, "", "name", ""},
        {"", EventKind::closed, "", "name", ""},
    };
    for (const Case& c : cases) {
        // With a single wait, steps after the first event stay unplayed: in "tick flag" and
        // "close" the click on `flag` ends the wait before `close` has its turn.
        Played played = play(c.script, 1);
        const Event& event = played.events.at(0);
        EXPECT_EQ(event.kind, c.kind) << c.script;
        EXPECT_EQ(event.control, c.control) << c.script;
        EXPECT_EQ(event.cursor, c.cursor) << c.script;
        EXPECT_EQ(event.left, c.left) << c.script;
        EXPECT_TRUE(played.errors.empty()) << c.script << played.errors;
    }
    EXPECT_EQ(play("finish chooser \"A.BMP\"", 1).events[0].value, "A.BMP");
}

TEST(ScriptPlayer, EnterOnAnEmbeddedListChoosesItsSelectedRow) {
    // Two waits are needed because the cursor starts on `name`: the step on `chooser` first moves
    // it there, which ends wait 0, and Enter is answered in wait 1.
    Played chosen = play("select chooser 2\nkey Enter", 2);
    EXPECT_EQ(chosen.events[1].kind, EventKind::finished);
    EXPECT_EQ(chosen.events[1].control, "chooser");
    EXPECT_EQ(chosen.events[1].value, "B.BMP");
    // A click moves the cursor to the list but selects nothing, so Enter stays an ordinary key.
    Played none = play("click chooser\nkey Enter", 2); // no row selected
    EXPECT_EQ(none.events[1].kind, EventKind::key);
}

TEST(ScriptPlayer, TheLetterOfAnEmbeddedListsButtonFinishesTheList) {
    Played chosen = play("select chooser 2\nalt s", 2);
    EXPECT_EQ(chosen.events[1].kind, EventKind::finished);
    EXPECT_EQ(chosen.events[1].value, "B.BMP");
    // One wait is enough here, since `alt` moves no cursor first, and this button needs no
    // selected row.
    EXPECT_EQ(play("alt u", 1).events[0].value, "USE");
    EXPECT_EQ(play("alt s", 1).events[0].kind, EventKind::closed); // no row selected
}

TEST(ScriptPlayer, TranscriptHoldsWhatEachWaitShowed) {
    // Five steps fill four waits: typing Bob and Enter end the first, the move to `list` the
    // second, F4 the third, and the fourth finds no steps left.
    Played played = play("window MAIN\ntype name \"Bob\"\nkey Enter\nselect list 2\nkey F4", 4,
                         [](Window& window) {
                             window.set_text("note", "shown");
                             window.set_checked("flag", true);
                             window.set_visible("box", false);
                         });
    ASSERT_EQ(played.transcript.size(), 4u);
    const nlohmann::json& first = played.transcript[0];
    EXPECT_EQ(first["window"], "MAIN");
    EXPECT_EQ(first["cursor"], "name");
    // An unknown id gives a null JSON value, and asking that for a key gives null again, so the
    // expectation fails instead of throwing.
    auto control = [](const nlohmann::json& wait, const std::string& id) {
        for (const nlohmann::json& c : wait["controls"])
            if (c["id"] == id)
                return c;
        return nlohmann::json();
    };
    EXPECT_EQ(control(first, "note")["value"], "shown");
    EXPECT_EQ(control(first, "flag")["value"], "Y");
    EXPECT_EQ(control(first, "caption")["value"], "Name");
    // Row 0 means that none is selected; the rows themselves count from 1.
    EXPECT_EQ(control(first, "list")["value"], "row 0 of 2");
    EXPECT_EQ(control(first, "inside")["visible"], false); // hidden with its group
    EXPECT_EQ(first["event"]["key"], "Enter");
    const nlohmann::json& second = played.transcript[1];
    EXPECT_EQ(control(second, "name")["value"], "Bob");
    EXPECT_EQ(second["event"]["kind"], "cursor_moved"); // the row was clicked
    EXPECT_EQ(second["event"]["left"], "name");
    const nlohmann::json& third = played.transcript[2];
    EXPECT_EQ(control(third, "list")["value"], "row 2 of 2");
    EXPECT_EQ(third["event"]["key"], "F4");
    EXPECT_EQ(third["event"]["cursor"], "list");
    EXPECT_EQ(played.transcript[3]["event"]["kind"], "closed"); // the script ran out
}

TEST(ScriptPlayer, AStepThatDoesNotFitFailsAndClosesEveryWait) {
    struct Case {
        const char* script;
        const char* why;
    };
    // The second column is a piece of the expected message. The preparation below hides `box`, and
    // `inside` with it, and protects `name`, which is what several of these steps run into.
    const Case cases[] = {
        {"window OTHER", "window OTHER expected"},
        {"type missing \"x\"", "no control \"missing\""},
        {"type note \"x\"", "does not take this step"},
        {"type inside \"x\"", "is hidden"},
        {"type name \"x\"", "is protected"},
        {"type flag_2 \"x\"", "no control"},
        {"type caption \"x\"", "does not take this step"},
        {"select list 3", "has no row 3"},
        {"expect note \"other\"", "shows \"\", not \"other\""},
        {"expect hidden name", "is shown"},
        {"expect protected flag", "takes input"},
        {"box \"x\" 1", "a box was expected"},
        {"click inside", "cannot take the cursor"},
    };
    for (const Case& c : cases) {
        // The added Enter would end a wait with a key event if it were played, so two `closed`
        // events show that the failure stops the rest of the script.
        Played played = play(std::string(c.script) + "\nkey Enter", 2, [](Window& window) {
            window.set_visible("box", false);
            window.set_protected("name", true);
        });
        // These are assertions because the lines after them index the transcript and read its
        // `failure` entry.
        ASSERT_GE(played.transcript.size(), 2u) << c.script;
        ASSERT_TRUE(played.transcript[0].contains("failure")) << c.script;
        std::string failure = played.transcript[0]["failure"];
        EXPECT_TRUE(failure.starts_with("line 1: ")) << failure;
        EXPECT_NE(failure.find(c.why), std::string::npos) << c.script << ": " << failure;
        EXPECT_EQ(played.events[0].kind, EventKind::closed) << c.script;
        EXPECT_EQ(played.events[1].kind, EventKind::closed) << c.script; // Enter is not played
        // One line of error text for two closed waits: the failure is reported once, not again by
        // each wait that follows it.
        EXPECT_EQ(std::count(played.errors.begin(), played.errors.end(), '\n'), 1) << c.script;
    }
}

TEST(ScriptPlayer, TypedTextMustFitTheControl) {
    EXPECT_TRUE(play("type name \"12345\"", 1).errors.empty());
    EXPECT_FALSE(play("type name \"123456\"", 1).errors.empty());
}

TEST(ScriptPlayer, BoxesTakeBoxStepsThenTheirUnattendedAnswers) {
    test::TempFolder folder;
    std::ostringstream errors;
    auto toolkit = make_script_toolkit(parse_script("box \"OK to\" 1\nbox \"Saved\" 1\n"),
                                       folder.path() / "t.jsonl", errors);
    BoxSpec question{
        "[SY - VURO MESSAGE]", {"[OK to delete ?", "["}, BoxButtons::yes_no, BoxIcon::question};
    // The step names only a piece of the box's text: "OK to" is found inside "[OK to delete ?", so
    // the box gets the scripted answer 1.
    EXPECT_EQ(toolkit->show_box(question), 1);
    EXPECT_EQ(toolkit->show_box(question), 2); // "Saved" does not fit: a failure
    // After the failure boxes still get an answer, the unattended one for their buttons: 2 for yes
    // and no, 1 for a lone OK.
    EXPECT_EQ(toolkit->show_box(BoxSpec{"t", {"x"}, BoxButtons::ok, BoxIcon::information}), 1);
    std::string transcript = test::read_file(folder.path() / "t.jsonl");
    // The JSON library keeps the keys of an object sorted, so answer, box and lines come in this
    // order and the raw text can be compared.
    EXPECT_NE(transcript.find("{\"answer\":1,\"box\":\"[SY - VURO MESSAGE]\",\"lines\":[\"[OK to "
                              "delete ?\",\"[\"]}"),
              std::string::npos)
        << transcript;
    // The message quotes the first line of the box, and its quotes are escaped once more because
    // it is stored as a JSON string.
    EXPECT_NE(transcript.find("\"failure\":\"line 2: box \\\"[OK to delete ?\\\" shown"),
              std::string::npos)
        << transcript;
    EXPECT_NE(errors.str().find("line 2"), std::string::npos);
}

TEST(NoneToolkit, OpensNoWindowAndWritesBoxes) {
    std::ostringstream display;
    auto toolkit = make_none_toolkit(display);
    OpenResult opened = toolkit->open(sample_window());
    EXPECT_FALSE(opened.window);
    // The reason has to name the window that was asked for.
    EXPECT_NE(opened.reason.find("MAIN"), std::string::npos);
    // The box is written out as title, lines and answer, and a yes or no question gets 2, as it
    // does from the script toolkit when no step fits.
    EXPECT_EQ(toolkit->show_box({"T", {"[a", "[b"}, BoxButtons::yes_no, BoxIcon::question}), 2);
    EXPECT_EQ(display.str(), "T\n[a\n[b\nanswer 2\n");
}

} // namespace
} // namespace vuro::ui
