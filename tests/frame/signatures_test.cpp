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
        frame.install_folder.text = fixed_text(folder, 50);
        return frame;
    }
};

TEST_F(Signatures, TheListTurnsSignaturesOffUnlessItsFirstLineHoldsSomething) {
    struct Case {
        const char* id;
        std::optional<std::string> list; // nullopt: no file
        bool usable;
    } cases[] = {
        {"1.1", "1001 2002\r\n", true},       {"1.2", std::nullopt, false}, {"1.3", "", false},
        {"1.4", "   \nsecond line\n", false}, {"1.5", "\n", false},
    };
    for (const Case& c : cases) {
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

TEST_F(Signatures, AListPathThatDoesNotFitFiftyCharactersIsNotOpened) {
    std::string fits(30, 'f'); // with "\", "MSIGNED\" and "ACTLIST.DAT": 50 characters
    write_file(work() / fits / "MSIGNED" / "ACTLIST.DAT", "1001\n");
    Frame fitting = frame_with_folder(fits + "\\");
    EXPECT_TRUE(read_signature_account_list(fitting));

    std::string too_long(31, 'g');
    write_file(work() / too_long / "MSIGNED" / "ACTLIST.DAT", "1001\n");
    // The cut name "ggg...\MSIGNED\ACTLIST.DA" names a file too: it is never read.
    write_file(work() / too_long / "MSIGNED" / "ACTLIST.DA", "1001\n");
    Frame cut = frame_with_folder(too_long + "\\");
    EXPECT_FALSE(read_signature_account_list(cut));
}

TEST_F(Signatures, AnImageIsUsableWhenItsFileHoldsBytes) {
    write_file(work() / "inst" / "MSIGNED" / "SIGN1.BMP", "BM0123");
    write_file(work() / "inst" / "MSIGNED" / "EMPTY.BMP", "");
    Frame frame = frame_with_folder("inst\\");

    EXPECT_EQ(check_signature_file(frame, "SIGN1.BMP   ").size, 6u);
    EXPECT_EQ(frame.return_code, 0);
    EXPECT_EQ(check_signature_file(frame, "EMPTY.BMP").size, 0u);
    EXPECT_EQ(check_signature_file(frame, "NONE.BMP").size, 0u);
    EXPECT_NE(frame.return_code, 0);
}

TEST_F(Signatures, AnImagePathThatDoesNotFitSixtyCharactersIsNotFound) {
    std::string folder(49, 'h'); // and "\": 50 characters
    std::string image(20, 'i');
    write_file(work() / folder / "MSIGNED" / image, "BM");
    write_file(work() / folder / "MSIGNED" / "ii", "BM"); // what the cut name would name
    Frame frame = frame_with_folder(folder + "\\");
    EXPECT_EQ(check_signature_file(frame, image).size, 0u);
    EXPECT_NE(frame.return_code, 0);
    EXPECT_EQ(check_signature_file(frame, "ii").size, 2u); // 2 characters still fit
}

} // namespace
} // namespace vuro::frame
