// The MICR and signature window from the bank account window: what it shows, what OK stores,
// and the signature images chosen through the file chooser.
#include "bank/edit/account_choices.hpp"
#include "bank/micr/micr_record.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "tests/bank/windows/window_fixture.hpp"

namespace vuro::bank::testing {
namespace {

namespace kr = records::cshkrn;

// Takes the record by value and returns the altered copy, so calls can be nested and the caller's
// record stays as it was.
std::string with(std::string record, const records::Field& field, std::string_view text) {
    records::put_text(record, field, text);
    return record;
}

// SIGN1.BMP is copied to the install folder by the fixture and GONE.BMP is not, which gives one
// image that can be shown and one whose file is missing. The value is built during start-up, so
// the functions called here must not depend on globals of other source files that are initialised
// at that time.
const std::string k_stored =
    with(with(with(with(micr::new_micr_record(bank_account()), kr::micr_segment_1, "C123"),
                   kr::micr_routing_segment, "T12345678"),
              kr::signature_image_1, "SIGN1.BMP"),
         kr::signature_image_2, "GONE.BMP");

class MicrWindow : public WindowTest {
  protected:
    MicrWindow() {
        std::filesystem::create_directories(install() / "MSIGNED");
        for (const char* image : {"SIGN1.BMP", "SIGN2.BMP"})
            std::filesystem::copy_file(std::filesystem::path(VURO_SOURCE_DIR) /
                                           "host/sample/MSIGNED" / image,
                                       install() / "MSIGNED" / image);
    }
    // Opens the MICR set-up of account 01 from the bank account window, played by the script.
    void run(const std::string& script, RunOptions options = {}, EditMode mode = EditMode::change) {
        // Each call makes a new context but leaves the work folder alone, so a second run in the
        // same test finds the records stored by the first.
        BankContext& ctx = start(script, options);
        ctx.cshact.record = bank_account();
        ctx.edit_mode = mode;
        open_micr_window(ctx);
        EXPECT_EQ(script_errors(), "");
    }
    std::vector<std::string> stored() const { return file_records(kr::k_layout, "CSHKRN.DAT"); }
};

TEST_F(MicrWindow, FirstSetUpIsWrittenAtOk) {
    run("window MCRSGN\n"
        "expect bank_code \"01\"\n"
        "expect bank_name \"First Community Bank\"\n"
        "expect micr_segment_1 \"             /XXXXXX/\"\n"
        "type bank_line_1 \"Main Street office\"\n"
        "type micr_routing_segment \"T12345678\"\n"
        "press ok\n");
    // The whole record is compared, so a change to a field not typed here would fail too. The
    // first segment is expected as the window offered it: once the routing segment is typed, OK
    // stores the untouched default with it.
    std::string expected = micr::new_micr_record(bank_account());
    records::put_text(expected, kr::micr_segment_1, "             /XXXXXX/ ");
    records::put_text(expected, kr::micr_routing_segment, "T12345678");
    records::put_text(expected, kr::bank_line_1, "Main Street office");
    EXPECT_EQ(stored(), std::vector<std::string>{expected});
}

TEST_F(MicrWindow, LeavingWithoutOkWritesNothing) {
    for (const char* leave : {"press cancel", "key Esc", "close"}) {
        run(std::string("window MCRSGN\ntype bank_line_1 \"Not kept\"\n") + leave + "\n");
        // start() creates the MICR file when there is none, so an empty result means that no
        // record was written, not that the file is absent.
        EXPECT_TRUE(stored().empty()) << leave;
    }
}

TEST_F(MicrWindow, OkRefusedWithoutASegmentOrTheAccessRight) {
    run("window MCRSGN\n" // the default first segment, untouched, is no entry
        "press ok\n"
        "box \"You have not completed all required entries\" 1\n"
        "window MCRSGN\n"
        "press cancel\n");
    // Index 2 follows the first wait and the box. The transcript has to be read before the next
    // run, which is given the same file name for its own.
    EXPECT_EQ(transcript().at(2)["cursor"], "micr_routing_segment"); // the wait after the box
    run("window MCRSGN\n"
        "type micr_segment_1 \"\"\n"
        "press ok\n"
        "box \"You have not completed all required entries\" 1\n"
        "window MCRSGN\n"
        "press cancel\n");
    // Nothing is typed here either, yet the access message appears and not the one about required
    // entries, so the access right is checked first.
    run("window MCRSGN\n"
        "press ok\n"
        "box \"Your user Access Right do not allow this function!\" 1\n"
        "window MCRSGN\n"
        "key Esc\n",
        {.access_denied = true});
    EXPECT_TRUE(stored().empty());
}

TEST_F(MicrWindow, SignatureImagesShownChosenAndKept) {
    // The record must be on file before run(), which opens the MICR file and then the window.
    put_file(kr::k_layout, "CSHKRN.DAT", {k_stored});
    // The first image shows its size in pixels and the second is empty because GONE.BMP cannot be
    // loaded. The name refused has 17 characters where the field holds 12, and after the refusal
    // OK must still keep the old name.
    run("window MCRSGN\n"
        "expect signature_image_1 \"360x90\"\n"
        "expect signature_image_2 \"\"\n"
        "press choose_image_1\n"
        "window OCXFILE\n"
        "finish signature_file_chooser \"LONGSIGNATURE.BMP\"\n"
        "box \"Error: Invalid signature file name!\" 1\n"
        "window MCRSGN\n"
        "type bank_line_2 \"Second line\"\n"
        "press ok\n");
    EXPECT_EQ(stored(), std::vector<std::string>{with(k_stored, kr::bank_line_2, "Second line")})
        << "the image whose file is missing here keeps its name";

    run("window MCRSGN\n"
        "press choose_image_2\n"
        "window OCXFILE\n"
        "finish signature_file_chooser \"SIGN2.BMP\"\n"
        "window MCRSGN\n"
        "press ok\n");
    // The name comes back at the full field width, 9 characters and 3 blanks.
    EXPECT_EQ(records::get_text(stored().at(0), kr::signature_image_2), "SIGN2.BMP   ");
}

TEST_F(MicrWindow, WithoutTheSignatureSetUpTheImagesAreHiddenAndKept) {
    put_file(kr::k_layout, "CSHKRN.DAT", {k_stored});
    run("window MCRSGN\n"
        "expect hidden signature_image_1\n"
        "expect hidden choose_image_2\n"
        "type bank_line_1 \"Corrected\"\n"
        "press ok\n",
        {.signature_setup = false});
    // The comparison covers the image names as well: hiding the controls must not blank SIGN1.BMP
    // or GONE.BMP when OK rewrites the record.
    EXPECT_EQ(stored(), std::vector<std::string>{with(k_stored, kr::bank_line_1, "Corrected")});
}

TEST_F(MicrWindow, AnAccountNotSavedYetHasNoMicrSetUp) {
    // The box is the whole script, as the MICR window must not open at all in this mode.
    run("box \"Please save the bank account first.\" 1\n", {}, EditMode::add);
    EXPECT_TRUE(stored().empty());
}

} // namespace
} // namespace vuro::bank::testing
