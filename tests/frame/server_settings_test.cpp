/*
 * Checks how folder settings in the registry reach a Frame: a value is read into a fixed area,
 * completed with a default or a final backslash, and kept in a field of fixed width. The tests
 * write values through set_setting, then build a Frame and call the readers on it, so a result
 * depends on what the store holds at that moment. Many cases sit at the widths of 99 and 50
 * characters, where the backslash or the value itself no longer fits.
 */
#include "frame/server_settings.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::frame {
namespace {

class ServerSettings : public testing::FrameFixture {};

// An added backslash must still fit into 99 characters: 98 letters grow to 99, while 99 letters
// stay as they are and cut stays false. A hundred letters give the default, just as a blank or
// missing value does.
TEST_F(ServerSettings, InstallFolderGetsTheDefaultAndTheFinalBackslash) {
    struct Case {
        const char* id;
        std::optional<std::string> value; // nullopt: no such value
        std::string folder;
        bool cut;
    } cases[] = {
        {"1.1", "D:\\APPS", "D:\\APPS\\", false},
        {"1.2", "D:\\APPS\\", "D:\\APPS\\", false},
        {"1.3", "/srv/vuro/", "/srv/vuro/", false}, // "/" ends a folder too
        {"1.4", "", "\\VURO2000\\", false},
        {"1.5", "     ", "\\VURO2000\\", false},
        {"1.6", std::nullopt, "\\VURO2000\\", false},
        {"1.7", "X", "X", false}, // the first position is never looked at
        {"1.8", std::string(98, 'a'), std::string(98, 'a') + "\\", false},
        {"1.9", std::string(99, 'a'), std::string(99, 'a'), false}, // the longest value read
        {"1.10", std::string(100, 'a'), "\\VURO2000\\", false},     // too long to read at all
    };
    for (const Case& c : cases) {
        // The store outlives a pass of the loop, so without this the nullopt case would find the
        // value of the case before it.
        std::filesystem::remove_all(settings_folder());
        store().create_key(settings::Hive::current_user, k_server_info_key);
        if (c.value)
            set_setting("iNSTALL", *c.value); // names ignore letter case
        Frame frame = make_frame(k_bank_setup);
        get_install_path(frame);
        EXPECT_EQ(frame.install_folder.text, fixed_text(c.folder, 99)) << c.id;
        EXPECT_EQ(frame.install_folder.cut, c.cut) << c.id;
    }
}

TEST_F(ServerSettings, ReadsTheValueIntoAHundredByteArea) {
    set_setting("Install", "D:\\APPS");
    Frame frame = make_frame(k_bank_setup);
    frame.registry.value_name = "install";
    read_server_setting(frame);
    // Seven characters and the closing NUL make 8. The comparison takes 9 bytes to see that the
    // next one is zero too.
    EXPECT_EQ(frame.registry.data_size, 8u);
    EXPECT_EQ(std::string(frame.registry.data.data(), 9), std::string("D:\\APPS\0\0", 9));
    // A missing name must also clear the earlier result, since the same Frame is read into again.
    frame.registry.value_name = "Nothing";
    read_server_setting(frame);
    EXPECT_EQ(frame.registry.data_size, 0u);
    EXPECT_EQ(frame.registry.data[0], '\0');
}

TEST_F(ServerSettings, DataPathFollowsTheSameRuleInFiftyCharacters) {
    // With room for 50 characters, 49 letters and a backslash just fit, 50 letters leave no place
    // for it, and losing a letter, the 51st, sets cut.
    const struct Case {
        std::string value;
        std::string folder;
        bool cut;
    } cases[] = {
        {"E:\\DATA", "E:\\DATA\\", false},
        {std::string(49, 'd'), std::string(49, 'd') + "\\", false},
        {std::string(50, 'd'), std::string(50, 'd'), false},
        {std::string(51, 'd'), std::string(50, 'd'), true},
    };
    for (const Case& c : cases) {
        set_setting("Path", c.value);
        Frame frame = make_frame(k_bank_setup);
        get_data_path(frame);
        EXPECT_EQ(frame.data_path.text, fixed_text(c.folder, 50)) << c.value;
        EXPECT_EQ(frame.data_path.cut, c.cut) << c.value;
        EXPECT_EQ(frame.install_folder.value(), ""); // untouched
    }
}

TEST_F(ServerSettings, WorkstationSettingsTakeInstallAsStored) {
    // Letter case counts in the DIGSIGN value: "True" and "T" turn the setup on, "true" does not.
    struct Case {
        const char* id;
        std::optional<std::string> digsign;
        std::optional<std::string> install;
        bool signature_setup_on;
        std::string folder;
    } cases[] = {
        {"2.1", "True", "D:\\APPS", true, "D:\\APPS"},
        {"2.2", "true", "D:\\APPS\\", false, "D:\\APPS\\"},
        {"2.3", "T", std::nullopt, true, ""},
        {"2.4", std::nullopt, "", false, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(settings_folder());
        store().create_key(settings::Hive::current_user, k_server_info_key);
        if (c.digsign)
            set_setting("DIGSIGN", *c.digsign);
        if (c.install)
            set_setting("Install", *c.install);
        set_setting("WinVer", "4.0");
        Frame frame = make_frame(k_bank_setup);
        read_workstation_settings(frame);
        EXPECT_EQ(frame.signature_setup_on, c.signature_setup_on) << c.id;
        EXPECT_EQ(frame.install_folder.text, fixed_text(c.folder, 99)) << c.id;
        // D:\APPS gains its backslash here, and the missing and empty values of 2.3 and 2.4 become
        // the default, which ends in one.
        get_install_path(frame); // the next read applies the rule
        EXPECT_TRUE(frame.install_folder.value().ends_with('\\')) << c.id;
    }
}

} // namespace
} // namespace vuro::frame
