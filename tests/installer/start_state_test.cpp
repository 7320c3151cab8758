/*
 * Checks the start state that read_start_state builds from a settings store and a media folder,
 * along with two helpers, one for the title line and one for the folder of a started program. The
 * helpers are tested by plain input and result. The last test is one running sequence: settings
 * and files pile up in the same temporary folder between reads, so its later expectations rest on
 * the earlier writes and their order must stay.
 */
#include "installer/start_state.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

namespace vuro::installer {
namespace {

TEST(StartState, CaptionLine) {
    struct Case {
        const char* id;
        std::string bytes;
        std::string title;
    };
    // Titles come out as UTF-8. The bytes E9, 80 and 93 are not valid UTF-8 where they stand, so
    // they are taken as Windows-1252 and become C3 A9, E2 82 AC and E2 80 9C.
    const Case cases[] = {
        {"LF", "Signature Add-on\nsecond", "Signature Add-on"},
        {"CR LF", "Bank Tools\r\nsecond", "Bank Tools"},
        {"CR alone", "Old Mac\rsecond", "Old Mac"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9",
         "Caf\xC3\xA9"},
        {"Windows-1252", "Caf\xE9 \x80 \x93", "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"},
        {"empty first line", "\nsecond", ""},
        {"empty file", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caption_line(c.bytes), c.title) << c.id;
}

TEST(StartState, InstallerFolderIsThePathAsStarted) {
    EXPECT_EQ(installer_folder_of("/media/addon/setup"), "/media/addon/");
    EXPECT_EQ(installer_folder_of("/media/addon/./setup"), "/media/addon/");
    // A relative path is completed with the current folder.
    EXPECT_EQ(installer_folder_of("addon/setup"),
              (std::filesystem::current_path() / "addon").string() + "/");
}

TEST(StartState, SettingsTitleBannerAndAcceptance) {
    test::TempFolder temp;
    settings::Store store(temp.path() / "settings");
    std::filesystem::path media = temp.path() / "media";
    std::filesystem::create_directories(media);

    StartState state = read_start_state(media, store);
    EXPECT_EQ(state.folders.install_path, "");
    EXPECT_EQ(state.folders.server_path, "");
    EXPECT_TRUE(store.key_exists(settings::Hive::current_user, k_host_key)) << "key made";
    EXPECT_EQ(state.title, k_default_title);
    EXPECT_EQ(state.welcome, "Welcome to the VURO Custom Program Installer. Please click the "
                             "INSTALL FILES button to install:\nVURO Custom Program.");
    EXPECT_FALSE(state.banner);
    EXPECT_FALSE(state.needs_acceptance);
    EXPECT_TRUE(state.problems.empty());

    store.write(settings::Hive::current_user, k_server_info_key, "Install",
                settings::Value::of_text((temp.path() / "install").string())); // no final "/"
    // A number where text is expected leaves server_path empty and adds one problem that names the
    // value; the good Install value is still taken.
    store.write(settings::Hive::current_user, k_server_info_key, "Path",
                settings::Value::of_number(7));
    test::write_file(temp.path() / "install" / "Custom" / "CustInst.JPG", "banner");
    test::write_file(media / "caption.txt", "The Digital signature add-on\r\n");
    state = read_start_state(media, store);
    EXPECT_EQ(state.folders.install_path, (temp.path() / "install").string());
    EXPECT_EQ(state.folders.server_path, "");
    ASSERT_EQ(state.problems.size(), 1u);
    EXPECT_NE(state.problems[0].find("\"Path\""), std::string::npos) << state.problems[0];
    EXPECT_EQ(state.title, "The Digital signature add-on");
    EXPECT_TRUE(state.needs_acceptance);
    EXPECT_EQ(state.banner, temp.path() / "install" / "Custom" / "CustInst.JPG");

    // A banner in the media folder goes before the one under the install path, and the letter case
    // of its name may differ.
    test::write_file(media / "CUSTINST.jpg", "banner beside");
    EXPECT_EQ(read_start_state(media, store).banner, media / "CUSTINST.jpg");
    // A folder of the name is passed over, though it comes first in name order.
    std::filesystem::create_directories(media / "CUSTINST.JPG");
    EXPECT_EQ(read_start_state(media, store).banner, media / "CUSTINST.jpg");
}

} // namespace
} // namespace vuro::installer
