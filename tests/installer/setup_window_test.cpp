/*
 * Runs the setup program through scripted sessions and checks what its window showed, which
 * message boxes came up, how it exited and what it left in the install folder. Each test fills a
 * temporary folder with captions, pictures or archives, runs a script, then reads the controls by
 * wait number from the returned transcript. Exit status 0 is expected only after a completed
 * install; closing, cancelling and failing are all expected to give 1.
 */
#include "tests/installer/setup_fixture.hpp"
#include "tests/platform/zip/zip_writer.hpp"
#include "tests/support/tree_snapshot.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vuro::installer::test_setup {
namespace {

using vuro::test::write_file;

// Ends in a line break because the title follows on its own line; the tests append the title and a
// full stop.
const std::string k_welcome = "Welcome to the VURO Custom Program Installer. Please click the "
                              "INSTALL FILES button to install:\n";
const std::string k_first_wait = "window setup\nclose\n";

// Writes a plain grey picture, since only its size is checked. The parent folder is made first
// because a banner may go into Custom, which the fixture does not create.
void write_jpeg(const std::filesystem::path& file, int width, int height) {
    // Width is widened before multiplying, so the product is computed as size_t; 40 by 20 pixels
    // give 2400 bytes, three for each pixel.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3, 200);
    std::filesystem::create_directories(file.parent_path());
    stbi_write_jpg(file.c_str(), width, height, 3, rgb.data(), 90);
}

TEST(SetupWindow, StartShowsTitleAndAcceptanceFromTheCaptionFile) {
    struct Case {
        const char* id;
        std::optional<std::string> caption; // CAPTION.TXT's bytes; none: no file
        std::string shown;                  // the title as the welcome text ends with it
        bool acceptance;
    };
    // The title is the first line without its line end or byte-order mark, given as UTF-8, so the
    // byte E9 comes back as C3 A9. An empty first line stays an empty title and does not fall back
    // to the default, which is for a missing file. The acceptance cases differ in letter case, so
    // the word has to be found either way.
    const Case cases[] = {
        {"LF", "Bank Tools\nmore", "Bank Tools", false},
        {"CR LF", "Bank Tools\r\nmore", "Bank Tools", false},
        {"byte-order mark", "\xEF\xBB\xBFOwner Letters", "Owner Letters", false},
        {"Windows-1252", "Caf\xE9 Reports", "Caf\xC3\xA9 Reports", false},
        {"empty first line", "\nmore", "", false},
        {"no file", std::nullopt, "VURO Custom Program", false},
        {"Signature", "Digital Signature", "Digital Signature", true},
        {"SIGNATURE", "SIGNATURE CHECKS", "SIGNATURE CHECKS", true},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps an earlier CAPTION.TXT from reaching the case that
        // has none.
        SetupFolder folder;
        if (c.caption)
            write_file(folder.media() / "CAPTION.TXT", *c.caption);
        SetupRun run = folder.run(k_first_wait);
        EXPECT_EQ(run.status, 1) << c.id;
        EXPECT_EQ(run.control("Label1")["value"], k_welcome + c.shown + ".") << c.id;
        EXPECT_EQ(run.control("Edit1")["value"], folder.install().string()) << c.id;
        EXPECT_EQ(run.control("Memo1")["visible"], c.acceptance) << c.id;
        EXPECT_EQ(run.control("CheckBox1")["visible"], c.acceptance) << c.id;
        // Install stays hidden for as long as acceptance is asked for, so the two are never
        // visible together on the first wait.
        EXPECT_EQ(run.control("bitbtn1")["visible"], !c.acceptance) << c.id;
        EXPECT_TRUE(run.boxes().empty()) << c.id;
    }
}

TEST(SetupWindow, TheBannerBesideTheInstallerOrBelowTheInstallPath) {
    struct Case {
        const char* id;
        std::string where; // "media", "custom", "none", "broken"
        std::string shown; // Image1's value
    };
    const Case cases[] = {
        {"beside the installer", "media", "40x20"},
        {"below the install path", "custom", "40x20"},
        {"none", "none", ""},
        {"not a picture", "broken", ""},
    };
    for (const Case& c : cases) {
        SetupFolder folder;
        folder.set_install_path(folder.install().string()); // written without a final "/"
        write_file(folder.media() / "CAPTION.TXT", "Bank Tools\n");
        if (c.where == "media")
            write_jpeg(folder.media() / "CustInst.JPG", 40, 20);
        if (c.where == "custom")
            write_jpeg(folder.install() / "Custom" / "CustInst.JPG", 40, 20);
        if (c.where == "broken")
            write_file(folder.media() / "CustInst.JPG", "not a picture");
        SetupRun run = folder.run(k_first_wait);
        EXPECT_EQ(run.control("Image1")["value"], c.shown) << c.id;
        EXPECT_EQ(run.control("Image1")["visible"], !c.shown.empty()) << c.id;
        EXPECT_EQ(run.control("Label1")["value"], k_welcome + "Bank Tools.") << c.id;
        EXPECT_EQ(run.control("bitbtn1")["visible"], true) << c.id << ": every other step done";
        std::vector<nlohmann::json> boxes = run.boxes();
        // A missing banner is passed over silently; only a file that is present but unreadable
        // brings up a box, and the window still opens with its other controls filled in.
        EXPECT_EQ(boxes.size(), c.where == "broken" ? 1u : 0u) << c.id;
        if (c.where == "broken") {
            EXPECT_NE(boxes[0]["lines"][0].get<std::string>().find("cannot be shown"),
                      std::string::npos);
        }
    }
}

TEST(SetupWindow, SignatureAddOnEndToEnd) {
    SetupFolder folder;
    write_file(folder.media() / "CAPTION.TXT", "Digital Signature Add-on\r\n");
    vuro::test::write_zip(folder.media() / "Install.zip",
                          {{.name = "SIGN/PROG.EXE", .data = "program"}});
    // Ticking the box ends the first wait, so the script names the window again before pressing
    // Install. The checks below follow the same count: wait 0 is before the tick, wait 1 after it.
    SetupRun run = folder.run("window setup\n"
                              "expect hidden bitbtn1\n"
                              "tick CheckBox1\n"
                              "window setup\n"
                              "press bitbtn1\n"
                              "box \"have been installed\" 1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.control("Memo1")["value"], "");
    EXPECT_EQ(run.control("Memo1", 1)["visible"], false);
    EXPECT_EQ(run.control("CheckBox1", 1)["visible"], false);
    EXPECT_EQ(run.control("bitbtn1", 1)["visible"], true);
    // The glyph starts at 15 and is 18 wide, so it ends at 33, and the caption begins 4 pixels
    // later at 37. A change of font or button layout shows up here first.
    EXPECT_EQ(
        run.control("bitbtn1", 1)["value"],
        "&Install Files | face 166,202,240 | up | image 0 | glyph 15,4 18x18 | caption 37,7 78x11");
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.boxes()[0]["lines"][0],
              "The files for the custom program Digital Signature Add-on have been installed.");
    EXPECT_EQ(vuro::test::read_file(folder.install() / "SIGN" / "PROG.EXE"), "program");
    // The media holds Install.zip, but the archive expected under Custom carries a number, here 1
    // in a folder that had none before.
    EXPECT_TRUE(std::filesystem::exists(folder.install() / "Custom" / "Custom1.zip"));
}

TEST(SetupWindow, CancelAndAFailureEndWithoutAnInstall) {
    SetupFolder folder;
    vuro::test::write_zip(folder.media() / "Install1.zip",
                          {{.name = "PROG.EXE", .data = "program"}});
    // Taken before the first run and compared after each one, so a stray file from any of the
    // sessions would show, not just from the last.
    vuro::test::Tree before = vuro::test::snapshot(folder.install());
    for (const char* script : {"window setup\npress BitBtnWithColor2\n",
                               // the buttons are tab stops; Enter presses the one with the cursor
                               "window setup\nkey Tab\nkey Enter\n"}) {
        SetupRun cancelled = folder.run(script);
        EXPECT_EQ(cancelled.status, 1) << script;
        // The transcript's last line holds the event that ended the session, so both scripts must
        // finish with the same button press, by mouse or by keyboard.
        const nlohmann::json& last = cancelled.lines.back()["event"];
        EXPECT_EQ(last["kind"], "button") << script;
        EXPECT_EQ(last["control"], "BitBtnWithColor2") << script;
        EXPECT_EQ(vuro::test::snapshot(folder.install()), before) << script;
    }

    // The checksum is set to 7 by hand so that this entry fails. Install1.zip beside it is sound,
    // which makes the later comparison show that nothing from the good archive stays behind
    // either.
    vuro::test::write_zip(folder.media() / "Install2.zip",
                          {{.name = "LIB.DLL", .data = "lib", .crc = 7}});
    // After the failure box the window comes back with Install protected, so the script needs a
    // second window step and can only close.
    SetupRun failed = folder.run("window setup\n"
                                 "press bitbtn1\n"
                                 "box \"could not be installed\" 1\n"
                                 "window setup\n"
                                 "expect protected bitbtn1\n"
                                 "close\n");
    EXPECT_EQ(failed.status, 1);
    ASSERT_EQ(failed.boxes().size(), 1u);
    EXPECT_NE(failed.boxes()[0]["lines"][1].get<std::string>().find("Install2.zip: LIB.DLL"),
              std::string::npos);
    EXPECT_EQ(vuro::test::snapshot(folder.install()), before);

    // The faulty archive is still on the media, yet just one box is expected and it is about the
    // path: an empty install path has to stop setup before the archives are reported on.
    folder.set_install_path("");
    SetupRun no_path =
        folder.run("window setup\npress bitbtn1\nbox \"install path was not found\" 1\n");
    EXPECT_EQ(no_path.status, 1);
    EXPECT_EQ(no_path.boxes().size(), 1u);
}

} // namespace
} // namespace vuro::installer::test_setup
