/*
 * Checks the two things the frame asks of the MSIGNED folder below the installation folder:
 * whether the account list turns signatures on, and whether an image file holds bytes. Tests write
 * files in the working folder, point a Frame at them with frame_with_folder and call
 * read_signature_account_list or check_signature_file. A usable image shows as a size above 0,
 * with the frame's return code at 0.
 */
#include "frame/signatures.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::frame {
namespace {

using vuro::test::write_file;

class Signatures : public testing::FrameFixture {
  protected:
    // A frame whose installation folder is `folder` (relative to the working folder).
    Frame frame_with_folder(const std::string& folder) {
        Frame frame = make_frame(k_check_printing);
        // Set directly, without the settings read, so the folder keeps exactly the form a test
        // gives it, with or without a final separator.
        frame.install_folder.text = fixed_text(folder, k_install_folder_width);
        return frame;
    }
};

TEST_F(Signatures, TheListTurnsSignaturesOffUnlessItsFirstLineHoldsSomething) {
    // Only the first line counts, and blanks do not count as content: in case 1.4 the text on the
    // second line does not help.
    struct Case {
        const char* id;
        std::optional<std::string> list; // nullopt: no file
        bool usable;
    } cases[] = {
        {"1.1", "1001 2002\r\n", true},       {"1.2", std::nullopt, false}, {"1.3", "", false},
        {"1.4", "   \nsecond line\n", false}, {"1.5", "\n", false},
    };
    for (const Case& c : cases) {
        // Removed for each case so that no list is left from the one before; case 1.2 then has the
        // folder but no file.
        std::filesystem::remove_all(work() / "inst");
        std::filesystem::create_directories(work() / "inst" / "MSIGNED");
        if (c.list)
            write_file(work() / "inst" / "MSIGNED" / "ACTLIST.DAT", *c.list);
        Frame frame = frame_with_folder("inst\\");
        EXPECT_EQ(read_signature_account_list(frame), c.usable) << c.id;
    }
}

TEST_F(Signatures, AFolderWithoutItsFinalSeparatorStillFindsTheList) {
    write_file(work() / "inst" / "MSIGNED" / "ACTLIST.DAT", "1001\n");
    Frame frame = frame_with_folder("inst"); // as stored, without the "\"
    EXPECT_TRUE(read_signature_account_list(frame));
}

TEST_F(Signatures, AFolderOfNinetyNineCharactersFindsTheListAndImages) {
    // The folder fills its item to the last character, leaving no trailing blank to mark its end,
    // and the long image name makes the full path longer still. Neither may be shortened on the
    // way to the file.
    const std::string folder(98, 'f'); // and "\": 99 characters
    const std::string image(20, 'i');
    write_file(work() / folder / "MSIGNED" / "ACTLIST.DAT", "1001\n");
    write_file(work() / folder / "MSIGNED" / image, "BM");
    Frame frame = frame_with_folder(folder + "\\");
    EXPECT_TRUE(read_signature_account_list(frame));
    EXPECT_EQ(check_signature_file(frame, image).size, 2u);

    // A folder that did not fit its item names no file, though its cut text does.
    frame.install_folder.cut = true;
    // The files are still in place and the text is unchanged, so the flag alone makes both calls
    // fail.
    EXPECT_FALSE(read_signature_account_list(frame));
    EXPECT_EQ(check_signature_file(frame, image).size, 0u);
    EXPECT_NE(frame.return_code, 0);
}

TEST_F(Signatures, AnImageIsUsableWhenItsFileHoldsBytes) {
    write_file(work() / "inst" / "MSIGNED" / "SIGN1.BMP", "BM0123");
    write_file(work() / "inst" / "MSIGNED" / "EMPTY.BMP", "");
    Frame frame = frame_with_folder("inst\\");

    // Names arrive padded with blanks, which are not part of the file name.
    EXPECT_EQ(check_signature_file(frame, "SIGN1.BMP   ").size, 6u);
    EXPECT_EQ(frame.return_code, 0);
    // An empty file and a missing one both give size 0; the return code is checked only after the
    // missing one.
    EXPECT_EQ(check_signature_file(frame, "EMPTY.BMP").size, 0u);
    EXPECT_EQ(check_signature_file(frame, "NONE.BMP").size, 0u);
    EXPECT_NE(frame.return_code, 0);
}

} // namespace
} // namespace vuro::frame
