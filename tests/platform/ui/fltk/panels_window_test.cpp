// The panels of the test panel file through the panel library and the frame's dialogs on real
// windows: each opened with sample data and snapped to build/screens, the pictures checked by
// pixels that must hold.
#include "frame/control_panel.hpp"
#include "frame/dialog.hpp"
#include "frame/panel_calls.hpp"
#include "tests/frame/frame_fixture.hpp"
#include "tests/platform/ui/fltk/window_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::frame::testing {
namespace {

using ui::test_window::k_ground;
using ui::test_window::k_ink_1;
using ui::test_window::k_ink_2;
using ui::test_window::read_png;
using ui::test_window::screen_file;

constexpr ui::Colour k_white{255, 255, 255};

// TESTDLG with a record and its state letters, showing the signature image of field 14;
// ended by the first key.
class SampleDialog : public Dialog {
  public:
    // 58 is the length of the sample record below and 16 the number of state letters the test
    // passes. The three must be changed together.
    SampleDialog(Frame& frame, std::string states)
        : Dialog(frame, "TESTDLG", {58, 0, 16}), m_states(std::move(states)) {}

  protected:
    void record_to_panel() override {
        // The pieces are 19 + 8 + 8 + 10 + 5 + 8 = 58 characters, one string only because adjacent
        // literals join. std::copy checks no bounds, so neither the record nor the state letters
        // may be longer than the buffers they go to.
        const std::string record = "ALICE     Y01001234"
                                   "02000000"
                                   "  000050"
                                   "Operating "
                                   "AB   "
                                   "xxxxxxxx";
        std::copy(record.begin(), record.end(), data().begin());
        std::copy(m_states.begin(), m_states.end(), states().begin());
        show_signature_field(m_frame, 14, "SIGN.BMP");
    }
    // Whatever key arrives ends the dialog, so a script must take its picture before it sends one.
    void on_key(std::int16_t) override { event = k_end_event; }

  private:
    std::string m_states;
};

class PanelWindows : public FrameFixture {
  protected:
    PanelWindows() {
        // Comes first because the paths below are built from install().
        use_install_folder();
        std::filesystem::copy_file(std::filesystem::path(VURO_SOURCE_DIR) /
                                       "tests/frame/panels/TEST.PAN",
                                   install() / "TEST.PAN");
        // The pictures differ in width, 160 and 80, and have two known ink colours that the tests
        // can count in a screen picture.
        ui::test_window::write_two_colour_bmp(install() / "MSIGNED" / "SIGN.BMP", 160, 40);
        ui::test_window::write_two_colour_bmp(install() / "MSIGNED" / "OTHER.bmp", 80, 40);
    }

    // A frame on real windows that plays the script; TEST.PAN open and active.
    Frame& start(const std::string& script) {
        // The script has to be on disk before the toolkit gets its path.
        write_file(work() / "script.txt", script);
        std::shared_ptr<ui::Toolkit> toolkit = ui::test_window::window_toolkit(
            (work() / "script.txt").string(), (work() / "transcript.jsonl").string());
        m_frame.emplace(make_frame(k_bank_setup, {}, {}, toolkit));
        // Block fields and the panel file's name are filled in before the file is opened, and the
        // file is opened before it is activated. The numbers are texts of five digits with leading
        // zeros.
        records::put_text(m_frame->block, host_block::community_code, "12 ");
        records::put_text(m_frame->block, host_block::screen_height, "00768");
        records::put_text(m_frame->block, host_block::screen_width, "01024");
        records::put_text(m_frame->sp2_file_block, panels::file_block::file_name, "TEST.PAN");
        open_panel_file(*m_frame);
        activate_panel_file(*m_frame);
        // The reference points into m_frame and is valid until start is called again or the
        // fixture ends.
        return *m_frame;
    }

    // Optional because the frame can be built only when a test has supplied its script.
    std::optional<Frame> m_frame;
};

TEST_F(PanelWindows, TestDialogShowsItsRecordStatesAndSignature) {
    const auto file = screen_file("panel_TESTDLG.png");
    // The order matters: the snap must come before Esc, which closes the dialog.
    Frame& frame = start("window TESTDLG\nsnap " + file.string() + "\nkey Esc\n");
    std::string states(16, ' ');
    states[2] = 'h'; // the description
    states[3] = 'g'; // the details group, protected
    SampleDialog dialog(frame, states);
    dialog.run();
    EXPECT_EQ(dialog.key(), 27);
    EXPECT_EQ(errors(), "");

    std::optional<ui::test_window::Picture> picture = read_png(file);
    // Stops the test when there is no picture, as the lines below would read from an empty
    // optional.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 420);
    EXPECT_EQ(picture->height, 300);
    // The rectangle is x, y, width and height. A count of 0 other pixels means that the area is
    // one plain colour.
    EXPECT_EQ(picture->count_other({10, 222, 200, 30}, k_ground), 0) << "the panel's colour";
    // Text is checked only by a minimum of pixels that differ from the white ground, so the exact
    // shape of the letters does not matter.
    EXPECT_GT(picture->count_other({104, 16, 112, 14}, k_white), 30) << "the name";
    EXPECT_EQ(picture->count_other({224, 158, 92, 14}, k_white), 0)
        << "a field whose data passes the area is empty";
    EXPECT_EQ(picture->count_other({220, 44, 190, 22}, k_ground), 0) << "hidden description";
    // The image has 160 * 40 = 6400 pixels inside an area of 200 * 60 = 12000. Requiring over 2000
    // of each ink shows that both colours are drawn, without fixing the image's exact place.
    EXPECT_GT(picture->count({10, 154, 200, 60}, k_ink_1), 2000) << "signature";
    EXPECT_GT(picture->count({10, 154, 200, 60}, k_ink_2), 2000) << "signature";
}

TEST_F(PanelWindows, SignatureFileChooserListsThePicturesWithAPreview) {
    const auto file = screen_file("panel_OCXFILE.png");
    // The second entry is selected first so that its preview is in the picture, and only then does
    // finish end the choice with a file name.
    Frame& frame = start("window OCXFILE\nselect signature_files 2\nsnap " + file.string() +
                         "\nfinish signature_files \"SIGN.BMP\"\n");
    OcxfileDialog dialog(frame);
    dialog.run();
    // Trimmed before the comparison, so padding around the name does not count.
    EXPECT_EQ(records::trimmed(dialog.chosen()), "SIGN.BMP");
    std::optional<ui::test_window::Picture> picture = read_png(file);
    ASSERT_TRUE(picture);
    // The whole window is counted, so the test does not depend on where the preview is placed.
    EXPECT_GT(picture->count({0, 0, picture->width, picture->height}, k_ink_1), 1000)
        << "the preview of the selected file";
}

} // namespace
} // namespace vuro::frame::testing
