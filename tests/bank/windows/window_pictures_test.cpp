// The add-account, chooser and MICR windows as the X server shows them (Xvfb): pictures left
// in build/screens for a person to look at, and the pixels that must hold.
#include "bank/edit/account_choices.hpp"
#include "bank/micr/micr_record.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "tests/bank/windows/window_fixture.hpp"
#include "tests/platform/ui/fltk/window_fixture.hpp"

namespace vuro::bank::testing {
namespace {

namespace tw = ui::test_window;
namespace kr = records::cshkrn;

// The pixels of the area that differ from the colour at its top left corner.
int ink(const tw::Picture& picture, const ui::Rect& area) {
    // The pixel at the top left corner stands for the background, so an area must start on a clear
    // spot; with a glyph or frame line there, the background itself would count as ink.
    return picture.count_other(area, picture.at(area.x, area.y));
}

// Plays the windows on a toolkit that draws on the display instead of the scripted back end, so
// that a script's snap steps leave PNG files whose size and pixels can be measured.
class WindowPictures : public WindowTest {
  protected:
    // window_toolkit takes the script as a file, so the text is written out before the toolkit is
    // made.
    BankContext& start_on_display(const std::string& script, RunOptions options = {}) {
        frame::testing::write_file(work() / "script.txt", script);
        return start(script, options,
                     tw::window_toolkit((work() / "script.txt").string(),
                                        (work() / "transcript.jsonl").string()));
    }
    // An unreadable PNG fails the test here, and the empty picture returned lets the caller's
    // remaining checks run on without touching an empty optional.
    static tw::Picture picture(const std::filesystem::path& file) {
        std::optional<tw::Picture> read = tw::read_png(file);
        EXPECT_TRUE(read) << file;
        return read.value_or(tw::Picture{});
    }
};

TEST_F(WindowPictures, ChooserAndAddAccount) {
    // The chart has to be on disk before the run starts, because start opens it.
    put_file(records::coafil::k_layout, "COAFIL.DAT",
             {chart_account("10100000", "Operating Cash"),
              chart_account("60100000", "Landscaping Expense")});
    const auto chooser = tw::screen_file("sumbro_chooser.png");
    const auto add = tw::screen_file("sumbro_add_account.png");
    // The script nests two windows: ADD in OCXBW1 leads to ADDACT, the first Esc leaves that one
    // and the second leaves the chooser. The form is snapped after typing and before Esc, while it
    // is still on the screen.
    BankContext& ctx = start_on_display(
        "window OCXBW1\nsnap " + chooser.string() +
            "\nfinish account_browser \"ADD\"\n"
            "window ADDACT\ntype gl_account \"55000\"\nkey Tab\ntype sub_account \"010\"\nkey Tab\n"
            "type account_description \"Repairs and maintenance\"\n"
            "snap " +
            add.string() +
            "\nkey Esc\n"
            "window OCXBW1\nkey Esc\n",
        {.sub_accounts = true});
    // The bank record can be set only after start, which builds the context.
    ctx.cshact.record = bank_account();
    AccountWindow window;
    pick_gl_account(ctx, window);
    EXPECT_EQ(script_errors(), "");

    const tw::Picture list = picture(chooser);
    EXPECT_EQ(list.width, 480);
    EXPECT_EQ(list.height, 360);
    EXPECT_GT(ink(list, {20, 30, 300, 40}), 20); // the two accounts listed

    const tw::Picture form = picture(add);
    EXPECT_EQ(form.width, 480);
    EXPECT_EQ(form.height, 300);
    EXPECT_GT(ink(form, {164, 86, 150, 20}), 20);  // the proposed type, "Expense"
    EXPECT_GT(ink(form, {164, 182, 150, 20}), 20); // the proposed fund, "Operating"
}

TEST_F(WindowPictures, MicrAndSignatureImages) {
    // Both image files exist while the stored record names SIGN1.BMP alone, so an empty second
    // place comes from the record and not from an absent file.
    tw::write_two_colour_bmp(install() / "MSIGNED" / "SIGN1.BMP", 140, 60);
    tw::write_two_colour_bmp(install() / "MSIGNED" / "SIGN2.BMP", 140, 60);
    std::string stored = micr::new_micr_record(bank_account());
    records::put_text(stored, kr::micr_segment_1, "[XXXXXX[");
    records::put_text(stored, kr::micr_routing_segment, "071000013");
    records::put_text(stored, kr::bank_line_1, "First Community Bank");
    records::put_text(stored, kr::signature_image_1, "SIGN1.BMP");
    put_file(kr::k_layout, "CSHKRN.DAT", {stored});
    const auto micr = tw::screen_file("sumbro_micr.png");
    const auto files = tw::screen_file("sumbro_signature_files.png");
    BankContext& ctx = start_on_display(
        "window MCRSGN\nsnap " + micr.string() + "\npress choose_image_2\nwindow OCXFILE\nsnap " +
        files.string() + "\nkey Esc\nwindow MCRSGN\npress cancel\n");
    ctx.cshact.record = bank_account();
    ctx.edit_mode = EditMode::change;
    open_micr_window(ctx);
    EXPECT_EQ(script_errors(), "");

    const tw::Picture window = picture(micr);
    EXPECT_EQ(window.width, 600);
    EXPECT_EQ(window.height, 430);
    // The picture was taken before choose_image_2 was pressed, so it shows the window as it opens.
    // The bound asks for more than 100 of the area's 15,000 pixels, which leaves room for scaling.
    EXPECT_GT(window.count({150, 268, 150, 100}, tw::k_ink_1), 100); // the first image shown
    EXPECT_EQ(window.count({430, 268, 150, 100}, tw::k_ink_1), 0);   // no second image

    const tw::Picture chooser = picture(files);
    EXPECT_EQ(chooser.width, 440);
    EXPECT_EQ(chooser.height, 320);
}

} // namespace
} // namespace vuro::bank::testing
