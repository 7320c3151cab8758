// Real windows under Xvfb: pictures checked by pixels that must hold (glyphs differ between
// font versions, so no picture is compared whole), the same script on both back ends, and
// real X input through xdotool.
#include "platform/msgbox/message_boxes.hpp"
#include "platform/ui/choose.hpp"
#include "platform/ui/script/player.hpp"
#include "platform/ui/script/script.hpp"
#include "tests/platform/ui/fltk/window_fixture.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

namespace vuro::ui::test_window {
namespace {

constexpr Colour k_white{255, 255, 255};

// Inside a field's frame.
Rect inside(const Rect& at) {
    // Takes 4 pixels off each side, so {130, 12, 260, 24} becomes {134, 16, 252, 16}. Otherwise
    // the frame's own pixels would count, and even a blank field would not give 0.
    return {at.x + 4, at.y + 4, at.w - 8, at.h - 8};
}

// Gives a reference into spec, which must outlive it: with a spec returned by value, use it within
// the same expression or copy the rectangle. The id must be one of the spec's, since the result of
// find_control is dereferenced at once.
const Rect& rect_of(const WindowSpec& spec, const char* id) {
    return find_control(spec, id)->at;
}

TEST(WindowPictures, BankWindowShowsItsDataWhereItBelongs) {
    test::TempFolder folder;
    auto toolkit = window_toolkit();
    OpenResult opened = open_filled_bank_window(*toolkit, folder.path());
    ASSERT_TRUE(opened.window) << opened.reason;
    const std::filesystem::path file = screen_file("bank_window.png");
    ASSERT_TRUE(opened.window->snapshot(file));
    std::optional<Picture> picture = read_png(file);
    ASSERT_TRUE(picture);
    const WindowSpec& spec = opened.window->spec();
    EXPECT_EQ(picture->width, 560);
    EXPECT_EQ(picture->height, 382);

    EXPECT_EQ(picture->count_other({0, 0, 560, 8}, k_ground), 0) << "above the controls";
    // This strip spans x 130 to 359 and y 336 to 375: below the list and the group, which both end
    // at y = 330, and left of OK, which starts at x = 370.
    EXPECT_EQ(picture->count_other({130, 336, 230, 40}, k_ground), 0) << "left of the buttons";
    EXPECT_GT(picture->count_other(inside(rect_of(spec, "bank_name")), k_white), 40) << "filled";
    EXPECT_EQ(picture->count_other(inside(rect_of(spec, "memo")), k_white), 0) << "blank";
    EXPECT_EQ(picture->count_other(rect_of(spec, "hidden_note"), k_ground), 0) << "hidden";
    const Rect& signature = rect_of(spec, "signature_1");
    // The bitmap is 160 by 40, so at full size each ink covers 80 * 40 = 3200 pixels; the limit of
    // 2000 leaves room for some loss in drawing.
    EXPECT_GT(picture->count(signature, k_ink_1), 2000);
    EXPECT_GT(picture->count(signature, k_ink_2), 2000);
}

TEST(WindowPictures, InstallerAndChooserWindows) {
    auto toolkit = window_toolkit();
    OpenResult installer = toolkit->open(installer_window());
    ASSERT_TRUE(installer.window) << installer.reason;
    ASSERT_TRUE(installer.window->snapshot(screen_file("installer_window.png")));
    std::optional<Picture> picture = read_png(screen_file("installer_window.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 480 + 12) << "fits its controls";
    const Rect& heading = rect_of(installer.window->spec(), "heading");
    EXPECT_GT(picture->count(heading, {30, 70, 140}), heading.w * heading.h / 2);
    EXPECT_GT(picture->count(heading, k_white), 50) << "its own colours";
    installer.window->close();

    OpenResult chooser = toolkit->open(chooser_window());
    ASSERT_TRUE(chooser.window) << chooser.reason;
    chooser.window->set_rows("signature_file_chooser", chooser_rows());
    chooser.window->set_rows_cursor("signature_file_chooser", 1, 1);
    ASSERT_TRUE(chooser.window->snapshot(screen_file("chooser_window.png")));
    picture = read_png(screen_file("chooser_window.png"));
    ASSERT_TRUE(picture);
    // In this spec only the preview uses the ink. Unscaled it would give 60 * 40 = 2400 pixels.
    EXPECT_GT(picture->count({0, 0, 480, 300}, k_ink_1), 1000) << "the preview";
}

// show_box does not return until the box is answered, so a second thread plays the user: it takes
// the picture, works out where Yes lies and clicks there. The test thread reads shown only after
// join, which makes the other thread's writes visible without a lock.
TEST(WindowBoxes, AQuestionBoxShowsItsLinesAndIsAnsweredByAClick) {
    auto toolkit = window_toolkit();
    BoxSpec box{
        "[SY - VURO MESSAGE]", {"[OK to delete ?", "["}, BoxButtons::yes_no, BoxIcon::question};
    std::optional<Grabbed> shown;
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // until the box is drawn
        shown = grab_window(box.title);
        if (!shown)
            return;
        // The picture's size places the click, counted from the right and bottom edges: a box 400
        // by 150 would be clicked at x = 400 - 16 - 188 + 45 = 241 and y = 150 - 16 - 14 = 120,
        // relative to the window.
        const Picture& p = shown->picture;
        stbi_write_png(screen_file("box_question.png").c_str(), p.width, p.height, 3, p.rgb.data(),
                       p.width * 3);
        // Yes is the first of the two buttons at the bottom right.
        xdotool({"mousemove", "--window", std::to_string(shown->id),
                 std::to_string(p.width - 16 - 188 + 45), std::to_string(p.height - 16 - 14),
                 "click", "1"});
    });
    const int answer = toolkit->show_box(box);
    user.join();
    ASSERT_TRUE(shown) << "no box window";
    EXPECT_EQ(answer, k_box_yes) << "a click on Yes (Esc and the close box answer No)";
    const Picture& p = shown->picture;
    EXPECT_GT(p.count({16, 16, 40, 40}, {30, 90, 190}), 400) << "the question icon";
    EXPECT_GT(p.count_other({72, 16, p.width - 88, 24}, k_ground), 30) << "the first line";
    EXPECT_EQ(p.count_other({0, 0, p.width, 12}, k_ground), 0);
}

// The lines as the frame passes them: "[" and the first 79 characters, blank-padded to 80.
std::string frame_line(std::string_view text) {
    // A text of 19 characters gives 20 with the bracket and then 60 blanks; an empty text gives
    // the bracket and 79 blanks.
    std::string line = "[" + std::string(text.substr(0, 79));
    line.resize(80, ' ');
    return line;
}

bool is_ink(const Colour& c) {
    // The mean of the three channels must be below 128. The window's ground, 236 + 233 + 216 =
    // 685, is far above the limit of 384.
    return c.red + c.green + c.blue < 3 * 128;
}

// Every message of the two programs and the installer, shown as each passes it: the whole of
// its longest line inside the box (no dark pixel where the line's label is clipped). The
// pictures are left in build/screens/box_N.png.
TEST(WindowBoxes, EveryMessageShowsWhole) {
    const std::vector<std::pair<std::string, std::string>> frame_messages = {
        {"You have not completed all required entries", ""},
        {"Your user Access Right do not allow this function!", ""},
        {"Error: Invalid Bank ABA # Entered!", ""},
        {"Error: Invalid Last Check # Entered!", ""},
        {"Error: The Store ID is not Unique!", ""},
        {"Error: Invalid signature file name!", ""},
        {"Error: Invalid Community Code!", ""},
        {"Error: The Install folder is not set!", ""},
        {"Error: The database entry could not be read!", ""},
        {"Error: The database entry could not be saved!", ""},
        {"Cannot use prepaid account #", ""},
        {"Account not on file", "G/L 10100"},
        {"You must first delete a bank account", "before you can add another"},
        {"Please save the bank account first.", ""},
        {"The account list cannot be opened now.", ""},
        {"The record is in use at another station.", "Please try again."},
        {"The bank account was changed at another station.", "Your changes were not saved."},
        {"The MICR record was changed at another station.",
         "Your changes were not saved. Please enter them again."},
        {"The MICR record was created at another station.", "Please check it and save again."},
        {"The operating cash account could not be updated.", ""},
        {"Please Export and Restore General Ledger file.", ""},
        {"VURO.PAN File Open Error", ""},
        {"Error initializing printer", "0035"},
        {"Error selecting printer", ""},
        {"Error on creating process C:\\VURO2000\\UTILOBJ\\SETPARNT.EXE 00012 WWWWWWWWWWWW", ""},
    };
    std::vector<BoxSpec> boxes;
    for (const auto& [line_1, line_2] : frame_messages)
        boxes.push_back(msgbox::MessageBoxes::box_spec(
            {'2', 'I', 'C', "[SY - VURO MESSAGE]", frame_line(line_1), frame_line(line_2)}));
    boxes.push_back(msgbox::MessageBoxes::box_spec(
        {'2', 'Y', 'Q', "[SY - VURO MESSAGE]", frame_line("OK to delete ?"), frame_line("")}));
    // These lines start with a blank and not with the bracket, so they bypass frame_line and are
    // padded by hand: the first has 29 characters and 51 blanks, 80 in all.
    boxes.push_back(msgbox::MessageBoxes::box_spec(
        {'2', 'I', 'B', "[SY - FILE OPERATION ERROR!]",
         " Program SUMBRO   file error." + std::string(51, ' '),
         " File = COAFIL    Error = 9\\068" + std::string(48, ' ')}));
    for (const char* line :
         {"The files for the custom program Signature Printing have been installed.",
          "The files for the custom program Signature Printing could not be installed.",
          "VURO install path was not found. Please install and run a VURO product "
          "at least once on this system."})
        boxes.push_back({"Signature Printing", {line}, BoxButtons::ok, BoxIcon::information});
    // Wider than the screen: wrapped at its blanks, the box no wider than the screen.
    boxes.push_back({"Signature Printing",
                     {"VURO install path was not found. Please install and run a VURO product "
                      "at least once on this system.",
                      "The setting \"Install\" is \"C:\\Program Files\\Community "
                      "Associations\\VURO 2000\\Seaside Villas Homeowners Association\\"
                      "Custom Programs\\\", which is not an absolute path of this system, so "
                      "nothing was installed there."},
                     BoxButtons::ok,
                     BoxIcon::error});

    auto toolkit = window_toolkit();
    // One box at a time: the next opens only after show_box has returned and the thread is joined,
    // so a title that many boxes share still finds the right one.
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        const BoxSpec& box = boxes[n];
        std::optional<Grabbed> shown;
        std::thread user([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // until it is drawn
            // Escape ends a box whichever buttons it has. The focus is set first, and --sync waits
            // for it, because the key goes to the window that has the keyboard.
            shown = grab_window(box.title);
            if (shown)
                xdotool({"windowfocus", "--sync", std::to_string(shown->id), "key", "Escape"});
        });
        toolkit->show_box(box);
        user.join();
        // This message counts from 0 but the pictures count from 1, so box 4 is the one in
        // box_5.png.
        ASSERT_TRUE(shown) << "box " << n;
        const Picture& p = shown->picture;
        const std::string file = screen_file("box_" + std::to_string(n + 1) + ".png").string();
        stbi_write_png(file.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3);
        // The line labels end 16 + 3 pixels inside the right edge; a clipped character leaves
        // dark pixels in their last column.
        const int last = p.width - 16 - 3 - 1;
        // Counts the dark pixels in that one column, x = 380 in a box 400 wide. The rows stop 16 +
        // 28 + 16 = 60 pixels above the bottom edge, so that a button there is not taken for
        // clipped text.
        int clipped = 0;
        for (int y = 16; y < p.height - 16 - 28 - 16; ++y)
            clipped += is_ink(p.at(last, y)) ? 1 : 0;
        EXPECT_EQ(clipped, 0) << box.lines.front() << " (" << file << ")";
        EXPECT_LE(p.width, toolkit->screen().width) << file;
    }
}

// Each case opens its own window, since the highlighted row is state that the keys change. After
// set_rows no row is highlighted: the first Down reaches ALICE.BMP and the second BOB.bmp, whose
// value Enter then returns.
TEST(WindowKeys, EnterChoosesTheHighlightedRowOfAnEmbeddedList) {
    struct Case {
        const char* keys;
        EventKind kind;
        const char* value;
    };
    const Case cases[] = {
        {"Down Down Return", EventKind::finished, "BOB.bmp"},
        {"Return", EventKind::key, ""}, // no row highlighted: Enter is the program's
    };
    auto toolkit = window_toolkit();
    for (const Case& c : cases) {
        OpenResult opened = toolkit->open(chooser_window());
        ASSERT_TRUE(opened.window) << opened.reason;
        opened.window->set_rows("signature_file_chooser", chooser_rows());
        std::thread user([&] {
            // search --sync waits until the window is found, so the thread needs no sleep; the
            // anchors ^ and $ keep out titles that merely contain these words.
            EXPECT_EQ(xdotool({"search", "--sync", "--name", "^Signature files$", "windowfocus",
                               "--sync"}),
                      0);
            EXPECT_EQ(xdotool_keys(c.keys), 0) << c.keys;
        });
        const Event event = opened.window->wait();
        user.join();
        EXPECT_EQ(event.kind, c.kind) << c.keys;
        EXPECT_EQ(event.value, c.value) << c.keys;
        opened.window->close();
    }
}

// Two actions give two events: the click moves the cursor to the field and Tab leaves it, so there
// are two waits in that order, and the digits in between end neither. The field held 0012-334455;
// only if the click selected all of it can three typed digits leave exactly 998.
TEST(WindowKeys, AFieldGivenTheKeyboardByAClickHasItsTextSelected) {
    test::TempFolder folder;
    auto toolkit = window_toolkit();
    OpenResult opened = open_filled_bank_window(*toolkit, folder.path());
    ASSERT_TRUE(opened.window) << opened.reason;
    // Copied and not bound by reference, because the spec that bank_window returns is gone at the
    // end of this line. The click lands at x = 130 + 20 = 150 and y = 44 + 12 = 56.
    const Rect at = rect_of(bank_window(), "bank_account_number");
    std::thread user([&] {
        std::optional<Grabbed> shown = grab_window(bank_window().title);
        ASSERT_TRUE(shown);
        EXPECT_EQ(xdotool({"windowfocus", "--sync", std::to_string(shown->id), "mousemove",
                           "--window", std::to_string(shown->id), std::to_string(at.x + 20),
                           std::to_string(at.y + at.h / 2), "click", "1"}),
                  0);
        EXPECT_EQ(xdotool_keys("9 9 8 Tab"), 0);
    });
    Event clicked = opened.window->wait();
    Event left = opened.window->wait();
    user.join();
    EXPECT_EQ(clicked.kind, EventKind::cursor_moved);
    EXPECT_EQ(clicked.cursor, "bank_account_number");
    EXPECT_EQ(left.key, Key::tab);
    EXPECT_EQ(opened.window->text("bank_account_number"), "998") << "the typing replaced it";
    opened.window->close();
}

TEST(WindowKeys, AWindowOpenedOverAnotherKeepsTheKeyboard) {
    auto toolkit = window_toolkit();
    OpenResult behind = toolkit->open(bank_window());
    ASSERT_TRUE(behind.window) << behind.reason;
    // Opened second, so it is the one on top. Its inner area starts at 100, 100 and the bank
    // window's at 40, 40, which leaves the click at 10, 10 of the bank window uncovered; no
    // control there begins before 12, 12.
    OpenResult chooser = toolkit->open(chooser_window());
    ASSERT_TRUE(chooser.window) << chooser.reason;
    chooser.window->set_rows("signature_file_chooser", chooser_rows());
    std::thread user([&] {
        std::optional<Grabbed> back = grab_window(bank_window().title);
        ASSERT_TRUE(back);
        // A click on the window behind, where the chooser does not cover it, then keys.
        EXPECT_EQ(
            xdotool({"mousemove", "--window", std::to_string(back->id), "10", "10", "click", "1"}),
            0);
        // No windowfocus comes before these keys, unlike in the test above: setting the focus by
        // hand would hide a keyboard lost to the click.
        EXPECT_EQ(xdotool_keys("Down Down Return"), 0);
    });
    const Event event = chooser.window->wait();
    user.join();
    EXPECT_EQ(event.kind, EventKind::finished);
    EXPECT_EQ(event.value, "BOB.bmp");
    chooser.window->close();
    behind.window->close();
}

TEST(WindowSizes, APanelsWindowTellsTheWindowManagerItsOneSize) {
    auto toolkit = window_toolkit();
    OpenResult opened = toolkit->open(bank_window());
    ASSERT_TRUE(opened.window) << opened.reason;
    std::optional<Grabbed> shown = grab_window(bank_window().title);
    ASSERT_TRUE(shown);
    std::optional<SizeHints> hints = size_hints(shown->id);
    ASSERT_TRUE(hints) << "no size hints";
    // Equal smallest and largest sizes are what fixes a window's size, so both are compared with
    // the size of the picture.
    EXPECT_EQ(hints->min_w, shown->picture.width);
    EXPECT_EQ(hints->max_w, shown->picture.width);
    EXPECT_EQ(hints->min_h, shown->picture.height);
    EXPECT_EQ(hints->max_h, shown->picture.height);
    // Border, title, menu and minimize button: no maximize button (64), no resize handles (4).
    EXPECT_EQ(hints->decorations, 2 | 8 | 16 | 32);
    opened.window->close();
}

// The actions of a managed window, one word each.
bool allows(const Managed& managed, const std::string& action) {
    // Compares whole words, so MOVE is not found inside a longer name; an empty list allows
    // nothing.
    std::istringstream words(managed.allowed_actions);
    for (std::string word; words >> word;)
        if (word == action)
            return true;
    return false;
}

// What the window manager is told, read back from the X server under openbox: a panel's window
// asks for minimise unless its panel forbids it, a box asks for close only, and none can be
// maximised or resized. openbox takes the hints when it takes the window (the minimise button
// it keeps whatever the hints say); the frames are left in build/screens/ for a person to look
// at the title bars.
TEST(WindowManagerHints, TheTitleBarIsAskedForWhatTheWindowAllows) {
    // Made before the windows, because openbox reads the hints as it takes a window. Locals are
    // destroyed in reverse order, so it also outlives the toolkit below.
    WindowManager manager;
    ASSERT_TRUE(manager.running()) << "openbox did not start";
    WindowSpec no_minimise = installer_window();
    no_minimise.minimisable = false;
    struct Case {
        const char* picture;
        std::optional<WindowSpec> window; // else a box
        bool minimise;
    };
    const Case cases[] = {
        {"frame_bank_window.png", bank_window(), true},
        {"frame_no_minimise.png", no_minimise, false},
        {"frame_box.png", std::nullopt, false},
    };
    auto toolkit = window_toolkit();
    for (const Case& c : cases) {
        const BoxSpec box{
            "Framed box", {"[A box in its frame"}, BoxButtons::ok, BoxIcon::information};
        const std::string title = c.window ? c.window->title : box.title;
        std::optional<Managed> managed;
        std::thread user([&] {
            managed = managed_window(title);
            const std::string client = managed ? std::to_string(managed->client) : "0";
            EXPECT_EQ(xdotool({"windowfocus", "--sync", client, "key", "Escape"}), 0);
        });
        // A window hands Escape to the program as an event, so wait has to take it and the window
        // is closed here, after xdotool has finished. A box ends by itself on Escape. Both
        // branches join the thread before managed is read.
        if (c.window) {
            OpenResult opened = toolkit->open(*c.window);
            ASSERT_TRUE(opened.window) << opened.reason;
            opened.window->wait();
            user.join();
            opened.window->close();
        } else {
            toolkit->show_box(box);
            user.join();
        }
        ASSERT_TRUE(managed) << c.picture << ": not managed";
        const Picture& p = managed->frame;
        stbi_write_png(screen_file(c.picture).c_str(), p.width, p.height, 3, p.rgb.data(),
                       p.width * 3);
        // Move and close, and minimise where allowed; border, title and menu, and the minimise
        // button where allowed.
        EXPECT_EQ(managed->functions, 4 | 32 | (c.minimise ? 8 : 0)) << c.picture;
        // With minimising this comes to 58 and without it to 26; the functions above come to 44
        // and 36.
        EXPECT_EQ(managed->decorations, 2 | 8 | 16 | (c.minimise ? 32 : 0)) << c.picture;
        for (const char* always : {"CLOSE", "MOVE"})
            EXPECT_TRUE(allows(*managed, always)) << c.picture << ": " << managed->allowed_actions;
        for (const char* never : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
            EXPECT_FALSE(allows(*managed, never)) << c.picture << ": " << managed->allowed_actions;
    }
}

// The thread starts before the box exists and waits for it by its title. Each case shows a new
// box, so the keyboard starts on the same button again; with yes and no that is No, which is why
// Return alone does not confirm.
TEST(WindowBoxes, KeysAnswerABox) {
    struct Case {
        const char* keys; // xdotool key names
        BoxButtons buttons;
        int answer;
    };
    const Case cases[] = {
        {"Escape", BoxButtons::yes_no, k_box_no},      // the unattended answer
        {"Return", BoxButtons::yes_no, k_box_no},      // the keyboard starts on No
        {"Tab Return", BoxButtons::yes_no, k_box_yes}, // Tab moves it to Yes
        {"Return", BoxButtons::ok, k_box_ok},          {"Escape", BoxButtons::ok, k_box_ok},
    };
    auto toolkit = window_toolkit();
    for (const Case& c : cases) {
        BoxSpec box{"Keys", {"[Answer with keys"}, c.buttons, BoxIcon::question};
        std::thread user([&] {
            EXPECT_EQ(xdotool({"search", "--sync", "--name", "^Keys$", "windowfocus", "--sync"}),
                      0);
            EXPECT_EQ(xdotool_keys(c.keys), 0) << c.keys;
        });
        EXPECT_EQ(toolkit->show_box(box), c.answer) << c.keys;
        user.join();
    }
}

// The dialog both back ends run: the bank window until it is closed, a box after OK.
void run_bank_dialog(Toolkit& toolkit, const std::filesystem::path& bitmap) {
    OpenResult opened = toolkit.open(bank_window());
    ASSERT_TRUE(opened.window) << opened.reason;
    fill_bank_window(*opened.window, bitmap);
    // The bound turns a script that does not close the window into a failure instead of an endless
    // loop; the closed event is the one way out that counts as success.
    for (int wait = 0; wait < 30; ++wait) {
        Event event = opened.window->wait();
        if (event.kind == EventKind::closed)
            return;
        // The event carries the control's id even when the script pressed the button by its alias
        // 352. The answer of the box is not used: the loop goes on with the next event.
        if (event.kind == EventKind::button && event.control == "ok")
            toolkit.show_box({"[SY - VURO MESSAGE]",
                              {"[OK to delete ?", "["},
                              BoxButtons::yes_no,
                              BoxIcon::question});
    }
    ADD_FAILURE() << "the dialog did not end";
}

TEST(SameScript, BothBackEndsWriteTheSameTranscript) {
    test::TempFolder folder;
    write_two_colour_bmp(folder.file("SIGN.BMP"), 160, 40);
    const std::string steps = "window BANK\n"
                              "expect description \"Operating account @ 5% & more\"\n"
                              "expect hidden hidden_note\n"
                              "type bank_name \"Second Bank\"\n"
                              "key Tab\n"
                              "type bank_account_number \"998877\"\n"
                              "key ShiftTab\n"
                              "untick store_id_flag\n"
                              "select bank_list 3\n"
                              "key Enter\n"
                              "click memo\n"
                              "type memo \"paid by check\"\n"
                              "key F4\n"
                              "type state \"OR & WA\"\n"
                              "press 352\n"
                              "box \"OK to delete\" 1\n"
                              "snap SNAP\n"
                              "press cancel\n"
                              "key Esc\n"
                              "close\n";
    // Puts the file name in place of the word SNAP; the search is case-sensitive, so the step's
    // own lower-case snap stays. The two scripts differ in that name alone, so the transcripts can
    // match only if they leave it out.
    auto with_snap = [&](const std::string& file) {
        std::string text = steps;
        text.replace(text.find("SNAP"), 4, file);
        return text;
    };
    test::write_file(folder.file("script.txt"), with_snap(folder.file("scripted.json")));
    test::write_file(folder.file("window.txt"), with_snap(screen_file("bank_window_scripted.png")));

    // The toolkit is a temporary that lives until the end of the full expression, so it lasts for
    // the whole dialog and is destroyed before its transcript is read.
    run_bank_dialog(*script_toolkit(folder.file("script.txt"), folder.file("script.jsonl")),
                    folder.file("SIGN.BMP"));
    run_bank_dialog(*window_toolkit(folder.file("window.txt"), folder.file("window.jsonl")),
                    folder.file("SIGN.BMP"));

    const std::string scripted = test::read_file(folder.file("script.jsonl"));
    // Equal transcripts alone would also pass if both back ends failed alike, so the script's is
    // first checked for its number of lines and for failures.
    EXPECT_EQ(std::count(scripted.begin(), scripted.end(), '\n'), 13) << scripted;
    EXPECT_EQ(scripted.find("failure"), std::string::npos) << scripted;
    EXPECT_EQ(test::read_file(folder.file("window.jsonl")), scripted);
    std::optional<Picture> snapped = read_png(screen_file("bank_window_scripted.png"));
    ASSERT_TRUE(snapped);
    EXPECT_GT(snapped->count_other(inside(rect_of(bank_window(), "memo")), k_white), 40)
        << "the typed memo";
}

// The keys of the events and what the fields hold after them.
struct Outcome {
    std::vector<std::string> events;
    std::string name;
    std::string account;
};

std::string describe(const Event& event) {
    // Puts an event into one comparable line. An event that no key caused still names Enter, as in
    // "button/Enter ok", and when no field was left the line ends in "left " with its blank, which
    // an expected text must keep.
    return std::string(event_kind_name(event.kind)) + "/" + std::string(key_name(event.key)) + " " +
           event.control + " cursor " + event.cursor + " left " + event.left;
}

TEST(RealInput, XdotoolGivesTheKeysOfTheSameScript) {
    const std::string title = bank_window().title;
    // The outer list has one entry per wait, holding the xdotool commands that lead to that one
    // event. Typing raises no event by itself, so it is grouped with the Tab that does. The script
    // yields the same seven: Tab, Shift-Tab, F4, two clicks, Enter and Esc. The click at 200, 152
    // is in the memo field, whose middle is at y = 140 + 12, and %1 stands for the window that
    // search found.
    const std::vector<std::vector<std::vector<std::string>>> user = {
        {{"search", "--sync", "--name", "^" + title + "$", "windowfocus", "--sync"},
         {"type", "--delay", "40", "Al\u0394pha"}, // no Windows-1252 byte for a delta
         {"key", "Tab"}},
        {{"type", "--delay", "40", "123"}, {"key", "shift+Tab"}},
        {{"key", "F4"}},
        {{"search", "--name", "^" + title + "$", "mousemove", "--window", "%1", "200", "152",
          "click", "1"}},
        {{"key", "alt+n"}}, // the caption "Bank &name:" leads to the bank name
        {{"key", "Return"}},
        {{"key", "Escape"}},
    };
    const char* script = "type bank_name \"Alpha\"\nkey Tab\n"
                         "type bank_account_number \"123\"\nkey ShiftTab\n"
                         "key F4\nclick memo\nclick bank_name\nkey Enter\nkey Esc\n";

    // Runs the same dialog on either toolkit. With real false the thread returns at once and the
    // script supplies the events; with real true the thread's commands cause them.
    auto run = [&](Toolkit& toolkit, bool real) {
        Outcome outcome;
        OpenResult opened = toolkit.open(bank_window());
        EXPECT_TRUE(opened.window) << opened.reason;
        if (!opened.window)
            return outcome;
        for (const auto& commands : user) {
            std::thread typing([&] {
                if (!real)
                    return;
                for (const auto& command : commands)
                    EXPECT_EQ(xdotool(command), 0);
            });
            outcome.events.push_back(describe(opened.window->wait()));
            // Joined before the next round, so that no command of this group is still running when
            // the next one starts.
            typing.join();
        }
        outcome.name = opened.window->text("bank_name");
        outcome.account = opened.window->text("bank_account_number");
        return outcome;
    };
    test::TempFolder folder;
    test::write_file(folder.file("script.txt"), script);
    Outcome scripted =
        run(*script_toolkit(folder.file("script.txt"), folder.file("t.jsonl")), false);
    Outcome real = run(*window_toolkit(), true);
    EXPECT_EQ(real.events, scripted.events);
    // The delta typed between Al and pha must have been dropped; the scripted run types Alpha
    // outright and so cannot show this.
    EXPECT_EQ(real.name, "Alpha");
    EXPECT_EQ(real.account, "123");
    EXPECT_EQ(scripted.name, "Alpha");
}

// Captions that share their letters, as in the MICR window: two labels and a button share
// "c", a label and a button "a"; "o" and "k" are one control's each.
WindowSpec letters_window() {
    WindowSpec spec;
    spec.name = "LETTERS";
    spec.title = "Letters";
    spec.inner = Rect{0, 0, 420, 250};
    // The row of the next control, shared by both lambdas. field moves it on by 32 and add leaves
    // it alone: the fields lie at 10, 42 and 74, the check box at 106 and the three buttons side
    // by side at 146.
    int top = 10;
    auto add = [&](std::string id, ControlKind kind, std::string text, int x, int w) {
        ControlSpec control;
        control.id = std::move(id);
        control.kind = kind;
        control.text = std::move(text);
        control.at = {x, top, w, 24};
        spec.controls.push_back(control);
        return &spec.controls.back();
    };
    auto field = [&](std::string caption_id, std::string caption, std::string id) {
        // The label goes in just before the edit that it captions. The edit comes last because add
        // returns a pointer into the vector, which holds only until the next control is added.
        add(std::move(caption_id), ControlKind::label, std::move(caption), 10, 150);
        ControlSpec* edit = add(std::move(id), ControlKind::edit, "", 170, 200);
        top += 32;
        return edit;
    };
    field("check_caption", "MICR &check number", "check_number");
    field("account_caption", "MICR &account", "account");
    field("last_caption", "Last &check used", "last_check")->digits_only = true;
    add("keep", ControlKind::check, "&Keep", 10, 150);
    top += 40;
    add("image_a", ControlKind::button, "Image &A...", 10, 100);
    add("ok", ControlKind::button, "&OK", 200, 100);
    add("cancel", ControlKind::button, "&Cancel", 310, 100);
    return spec;
}

// Alt and a letter on both back ends: the script's "alt" step and xdotool's real keys give the
// same events. Esc ends a wait that the letter leaves on.
TEST(RealInput, AltLettersMoveToSharedLettersAndPressOnlyAButtonOfItsOwn) {
    struct Case {
        const char* cursor; // where the cursor starts
        char letter;
        const char* event; // as describe() writes it
        // Changes the window before the letter is sent; the default does nothing, so a case may
        // leave it out.
        std::function<void(Window&)> prepare = [](Window&) {};
    };
    // An expected "key/Esc" means that the letter raised no event, so the Esc sent after it
    // arrived first. With the cursor on account, the letter a has no other field to go to, and the
    // image button is not pressed because it shares the letter. Cancel shares c with two labels,
    // so c goes round between their two fields.
    const Case cases[] = {
        {"check_number", 'c', "cursor_moved/Enter last_check cursor last_check left check_number"},
        // From the digits-only field, and round the end.
        {"last_check", 'c', "cursor_moved/Enter check_number cursor check_number left last_check"},
        {"check_number", 'a', "cursor_moved/Enter account cursor account left check_number"},
        {"account", 'a', "key/Esc account cursor account left "}, // nowhere else to go
        {"last_check", 'o', "button/Enter ok cursor last_check left "},
        {"check_number", 'k', "cursor_moved/Enter keep cursor keep left check_number"},
        {"check_number", 'x', "key/Esc check_number cursor check_number left "},
        // A caption the program replaced marks no letter: the button has "a" to itself.
        {"check_number", 'a', "button/Enter image_a cursor check_number left ",
         [](Window& window) { window.set_text("account_caption", "Account"); }},
        {"check_number", 'o', "key/Esc check_number cursor check_number left ",
         [](Window& window) { window.set_enabled("ok", false); }},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        const std::string letter(1, c.letter);
        // Opens a fresh window for each back end, since a moved cursor or a ticked box would
        // otherwise carry over. Returns the first event as text and whether keep is ticked.
        auto run = [&](Toolkit& toolkit, bool real) {
            OpenResult opened = toolkit.open(letters_window());
            EXPECT_TRUE(opened.window) << opened.reason;
            if (!opened.window)
                return std::pair<std::string, bool>{};
            // Comes before any key is sent, so the letter meets the changed caption or the
            // disabled button.
            c.prepare(*opened.window);
            opened.window->set_cursor(c.cursor);
            std::thread typing([&] {
                if (real) {
                    EXPECT_EQ(xdotool({"search", "--sync", "--name", "^Letters$", "windowfocus",
                                       "--sync", "key", "alt+" + letter, "Escape"}),
                              0);
                }
            });
            const std::string event = describe(opened.window->wait());
            typing.join();
            // When the letter had an event of its own, the Escape from the same xdotool run is
            // still to come; a second wait takes it before the window is closed.
            if (real && event.starts_with("key/Esc") == false)
                opened.window->wait(); // the Esc that follows
            const bool kept = opened.window->checked("keep");
            opened.window->close();
            return std::pair{event, kept};
        };
        test::write_file(folder.file("script.txt"), "alt " + letter + "\nkey Esc\n");
        const auto scripted =
            run(*script_toolkit(folder.file("script.txt"), folder.file("t.jsonl")), false);
        const auto real = run(*window_toolkit(), true);
        EXPECT_EQ(scripted.first, c.event) << c.cursor << " alt+" << letter;
        EXPECT_EQ(real.first, c.event) << c.cursor << " alt+" << letter;
        // Of the letters tried only k belongs to the check box, so a tick is expected there and
        // ruled out for the others.
        EXPECT_EQ(scripted.second, c.letter == 'k') << "ticked by its letter";
        EXPECT_EQ(real.second, c.letter == 'k') << "ticked by its letter";
    }
}

TEST(ChooseToolkit, ARealDisplayGivesWindows) {
    const char* display = std::getenv("DISPLAY");
    // The value becomes a std::string below, so it must not be null; the assertion ends the test
    // before that.
    ASSERT_TRUE(display);
    // With no choice made, a display alone must lead to windows just as the explicit choice does,
    // and neither may write a message.
    for (std::optional<std::string> ui :
         {std::optional<std::string>(), std::optional<std::string>("window")}) {
        std::ostringstream errors;
        auto toolkit =
            choose_toolkit({ui, std::nullopt, std::nullopt, std::string(display)}, errors);
        EXPECT_EQ(toolkit->name(), "window") << errors.str();
        EXPECT_EQ(errors.str(), "");
        // Holds for the display that the tests run on, which has to be 1280 pixels wide.
        EXPECT_EQ(toolkit->screen().width, 1280);
    }
}

} // namespace
} // namespace vuro::ui::test_window
