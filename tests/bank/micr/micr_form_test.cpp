// The MICR window's work on its copy: first-time set-up, the OK check and image choices.
#include "bank/micr/micr_form.hpp"
#include "bank/micr/micr_record.hpp"
#include "tests/bank/micr/micr_support.hpp"

#include "records/layouts/cshact.hpp"
#include "tests/frame/frame_fixture.hpp"

namespace vuro::bank::micr {
namespace {

using namespace testing;

namespace hb = frame::host_block;

// The image folder holds two files with content, one of them with a name of the full 12
// characters, and one empty file. Tests name further files that do not exist to get the missing
// case.
class MicrFormTest : public frame::testing::FrameFixture {
  protected:
    MicrFormTest() : frame(make_frame(frame::k_bank_setup)) {
        std::filesystem::create_directories(install() / "MSIGNED");
        frame::testing::write_file(install() / "MSIGNED" / "SIGN1.BMP", "BM image");
        frame::testing::write_file(install() / "MSIGNED" / "SIGNAT12.BMP", "BM image");
        frame::testing::write_file(install() / "MSIGNED" / "EMPTY.BMP", "");
        frame.install_folder.text = frame::fixed_text(install_setting(), frame::k_folder_width);
        // With 'Y' here the OK check refuses even a complete record, so the tests start from 'N'.
        frame.block[hb::access_denied_flag.offset] = 'N';
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> out;
        for (const frame::testing::SeenBox& box : boxes())
            out.emplace_back(records::trimmed(box.line_1));
        return out;
    }

    frame::Frame frame;
    // Built from frame, which must be declared first. It exists before the constructor body sets
    // the install folder and the access flag.
    MicrForm form{frame};
};

TEST_F(MicrFormTest, FirstTimeShowsTheBankAndTheDefaultFirstSegment) {
    std::string edit = new_micr_record(bank_record());
    form.start(edit, bank_record());
    form.to_panel(edit);
    // The panel starts with the two-digit code and the name padded to 30 characters, 32 in all.
    EXPECT_EQ(form.panel.substr(0, 32), "03First Community Bank          ");
    EXPECT_EQ(records::get_text(edit, kr::micr_segment_1), "             /XXXXXX/ ");
    EXPECT_EQ(records::get_text(form.panel, mcrsgn::micr_segment_1), "             /XXXXXX/ ");

    // The default fills only a blank segment: C123 stays, padded to the field's 22 characters.
    std::string filled = with(new_micr_record(bank_record()), kr::micr_segment_1, "C123");
    form.start(filled, bank_record());
    EXPECT_EQ(records::get_text(filled, kr::micr_segment_1), "C123" + std::string(18, ' '));
}

TEST_F(MicrFormTest, ImagesShownAndCarried) {
    struct Case {
        bool setup_on;
        const char *stored, *shown;
        bool hidden;
    } const cases[] = {
        {true, "SIGN1.BMP", "SIGN1.BMP", false},   {true, "GONE.BMP", "(blank).bmp", false},
        {true, "EMPTY.BMP", "(blank).bmp", false}, {true, "", "(blank).bmp", false},
        {false, "SIGN1.BMP", "(blank).bmp", true},
    };
    // A missing file, an empty file and a blank name all show the placeholder. With the set-up
    // switched off even a good image does, and the signature fields are hidden.
    for (const Case& c : cases) {
        frame.signature_setup_on = c.setup_on;
        MicrForm opened(frame);
        std::string edit = with(new_micr_record(bank_record()), kr::signature_image_2, c.stored);
        // start also fills the blank first segment, so the expected record includes that default;
        // everything else, the image names above all, must be unchanged.
        const std::string before = with(edit, kr::micr_segment_1, "             /XXXXXX/ ");
        opened.start(edit, bank_record());
        // Images count from 0 here, so index 1 is signature_image_2.
        EXPECT_EQ(records::trimmed(opened.shown_image(1)), c.shown) << c.stored;
        EXPECT_EQ(edit, before) << "the stored names stay: " << c.stored;
        for (std::size_t state : mcrsgn::k_signature_states)
            EXPECT_EQ(opened.states[state] == 'h', c.hidden) << state;
    }
}

// The headers of a 24-bit BMP (54 bytes, little-endian): the file stays small, the picture
// it declares need not.
std::string bmp_header(std::int32_t width, std::int32_t height) {
    std::string header = "BM" + std::string(52, '\0');
    const auto put = [&](std::size_t at, std::int32_t value) {
        // The lowest byte goes first: 360 is 0x168 and becomes 68 01 00 00. The cast to unsigned
        // lets negative heights through as two's complement, so -90 becomes A6 FF FF FF.
        for (std::size_t i = 0; i < 4; ++i)
            header[at + i] =
                static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff);
    };
    put(10, 54); // where the pixels start
    put(14, 40); // the info header's length
    put(18, width);
    put(22, height);
    header[26] = 1;  // planes
    header[28] = 24; // bits a pixel
    return header;
}

// The size is taken from the header before the picture is read: a picture too large to show
// is reported and shown as missing, its name kept; the window goes on.
TEST_F(MicrFormTest, ASignatureImageTooLargeIsShownAsMissing) {
    frame.signature_setup_on = true;
    // A negative height means the top row is stored first, so its size counts without the sign:
    // -90 is shown, -20000 refused. The last case declares a small picture, but its 65 MiB file is
    // refused by length alone.
    struct Case {
        const char* id;
        std::int32_t width, height;
        bool shown;
        std::uintmax_t file_size = 0; // the header's 54 bytes unless set (a sparse file)
    } const cases[] = {
        {"within", 8192, 8192, true},
        {"stored top row first", 360, -90, true},
        {"too wide", 20000, 90, false},
        {"too high, top row first", 360, -20000, false},
        {"file too large", 360, 90, false, 65u * 1024 * 1024},
    };
    for (const Case& c : cases) {
        frame::testing::write_file(install() / "MSIGNED" / "BIG.BMP",
                                   bmp_header(c.width, c.height));
        if (c.file_size)
            std::filesystem::resize_file(install() / "MSIGNED" / "BIG.BMP", c.file_size);
        const std::size_t boxes_before = boxes().size();
        // A new form for each case, so no image of the case before can be shown.
        MicrForm opened(frame);
        std::string edit = with(new_micr_record(bank_record()), kr::signature_image_1, "BIG.BMP");
        opened.start(edit, bank_record());
        EXPECT_EQ(records::trimmed(opened.shown_image(0)), c.shown ? "BIG.BMP" : "(blank).bmp")
            << c.id;
        EXPECT_EQ(records::trimmed(records::get_text(edit, kr::signature_image_1)), "BIG.BMP")
            << c.id;
        // Each refused picture adds exactly one box, and a picture that is shown adds none.
        EXPECT_EQ(boxes().size(), boxes_before + (c.shown ? 0 : 1)) << c.id;
    }
    EXPECT_EQ(box_texts().back(), "[The signature image BIG.BMP is too large to be shown.");
}

TEST_F(MicrFormTest, OkNeedsTheRoutingSegmentAndTheAccessRight) {
    const std::string blank = new_micr_record(bank_record());
    EXPECT_FALSE(form.ok(blank));
    // The default first segment does not count as an entry; the routing segment is what the check
    // asks for.
    EXPECT_FALSE(form.ok(with(blank, kr::micr_segment_1, "             /XXXXXX/ ")));
    EXPECT_TRUE(form.ok(with(blank, kr::micr_routing_segment, "T12345678")));
    // The same complete record now fails on the access right alone.
    frame.block[hb::access_denied_flag.offset] = 'Y';
    EXPECT_FALSE(form.ok(with(blank, kr::micr_routing_segment, "T12345678")));
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"[You have not completed all required entries",
                                        "[You have not completed all required entries",
                                        "[Your user Access Right do not allow this function!"}));
}

TEST_F(MicrFormTest, ChosenImageIsCheckedBeforeItIsStored) {
    frame.signature_setup_on = true;
    // SIGNAT12.BMP just fills the 12-character field; SIGNATURE12.BMP has 15 characters and is
    // refused, as are names with a folder, a drive or "..". A refusal keeps the old name and shows
    // a box. An acceptable name whose file is empty or missing is stored as the placeholder
    // without a box, and an empty reply changes nothing.
    struct Case {
        const char *reply, *stored;
        bool refused;
    } const cases[] = {
        {"SIGNAT12.BMP", "SIGNAT12.BMP", false},
        {"EMPTY.BMP", "(blank).bmp", false},
        {"MISSING.BMP", "(blank).bmp", false},
        {"", "OLD.BMP", false},
        {"SIGNATURE12.BMP", "OLD.BMP", true},
        {"..\\SIGN1.BMP", "OLD.BMP", true},
        {"A/SIGN1.BMP", "OLD.BMP", true},
        {"C:SIGN1.BMP", "OLD.BMP", true},
        {"..", "OLD.BMP", true},
    };
    for (const Case& c : cases) {
        std::string edit = with(new_micr_record(bank_record()), kr::signature_image_1, "OLD.BMP");
        const std::size_t boxes_before = boxes().size();
        form.choose_image(0, c.reply, edit);
        EXPECT_EQ(records::trimmed(records::get_text(edit, kr::signature_image_1)), c.stored)
            << c.reply;
        // Choosing the first image must leave the second one blank.
        EXPECT_EQ(records::get_text(edit, kr::signature_image_2), std::string(12, ' ')) << c.reply;
        EXPECT_EQ(boxes().size() - boxes_before, c.refused ? 1u : 0u) << c.reply;
        // The form is shared by the cases and never started on OLD.BMP, so after a refused or
        // empty reply its shown image is not comparable with the stored name.
        if (!c.refused && *c.reply) {
            EXPECT_EQ(records::trimmed(form.shown_image(0)), c.stored);
        }
    }
    EXPECT_EQ(box_texts().back(), "[Error: Invalid signature file name!");
}

} // namespace
} // namespace vuro::bank::micr
