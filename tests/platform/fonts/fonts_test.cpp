/*
 * Checks font folder lookup, fontconfig cache rebuilding and the recording of installed controls,
 * with real files in a temporary folder. The font tests work through environment variables and a
 * private fontconfig configuration, so the setup object must exist before the first call and live
 * to the end of the test. A rebuild is judged from outside, by running fc-list as a child process.
 * The control test reads its entries back from the store the registrar was given.
 */
#include "platform/fonts/fonts.hpp"
#include "platform/runtime/control_registrar.hpp"
#include "platform/runtime/spawn.hpp"
#include "platform/settings/store.hpp"
#include "tests/support/font_setup.hpp"

#include <gtest/gtest.h>

namespace vuro {
namespace {

using test::TempFolder;

// fc-list's files under the test's configuration.
std::string listed_fonts(const test::FontSetup& fonts, const std::filesystem::path& out) {
    runtime::SpawnOptions options;
    options.search_path = true;
    options.output = out;
    options.environment = std::vector<std::string>{"FONTCONFIG_FILE=" + fonts.config().string()};
    // The doubled backslash hands fc-list the two characters \n, which its own format code turns
    // into a line break after each file.
    runtime::Spawned child = runtime::spawn("fc-list", {"--format=%{file}\\n"}, options);
    EXPECT_EQ(child.error, 0);
    // The child must have ended before its output file is read, or the list could be cut short.
    EXPECT_EQ(runtime::wait_for(child.pid), 0);
    return test::read_file(out);
}

TEST(Fonts, UserFolderFollowsXdgDataHome) {
    TempFolder temp;
    test::FontSetup setup(temp.path());
    EXPECT_EQ(fonts::user_font_folder(), temp.path() / "data" / "fonts");
    ::setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(fonts::user_font_folder(), "/home/someone/.local/share/fonts");
    ::setenv("HOME", home.c_str(), 1);
}

TEST(Fonts, AFontCopiedInIsListedOnceTheCacheIsRebuilt) {
    TempFolder temp;
    test::FontSetup setup(temp.path());
    std::filesystem::create_directories(setup.font_folder());
    std::filesystem::copy_file(test::k_free_font, setup.font_folder() / "MICR.TTF");
    test::write_file(setup.font_folder() / "readme.txt", "not a font");

    fonts::rebuild_cache(setup.font_folder());
    // A cache folder that does not exist makes is_empty throw, which fails the test as well.
    EXPECT_FALSE(std::filesystem::is_empty(temp.path() / "cache"));
    std::string listed = listed_fonts(setup, temp.path() / "fc-list.txt");
    EXPECT_NE(listed.find((setup.font_folder() / "MICR.TTF").string()), std::string::npos)
        << listed;
    EXPECT_EQ(listed.find("readme.txt"), std::string::npos);

    EXPECT_TRUE(fonts::is_font(setup.font_folder() / "MICR.TTF"));
    EXPECT_FALSE(fonts::is_font(setup.font_folder() / "readme.txt"));
    EXPECT_TRUE(fonts::is_font_folder(setup.font_folder()));
    // This folder was never created, so the answer rests on its path below the font folder and not
    // on what the disk holds.
    EXPECT_TRUE(fonts::is_font_folder(setup.font_folder() / "sub"));
    EXPECT_FALSE(fonts::is_font_folder(temp.path() / "elsewhere"));
}

TEST(RecordingRegistrar, RecordsEachControlByItsPathBelowTheInstallFolder) {
    TempFolder temp;
    settings::Store store(temp.path() / "settings");
    runtime::RecordingRegistrar registrar(store);
    std::filesystem::path install = temp.path() / "install";
    test::write_file(install / "A.OCX", "a");
    test::write_file(install / "sub" / "B.OCX", "b");
    registrar.register_control(install, install / "A.OCX");
    registrar.register_control(install, install / "sub" / "B.OCX");
    auto recorded = [&](const char* name) {
        auto value =
            store.read(settings::Hive::local_machine, runtime::k_registered_controls_key, name);
        return value ? value->text : "(none)";
    };
    EXPECT_EQ(recorded("A.OCX"), (install / "A.OCX").string());
    EXPECT_EQ(recorded("sub/B.OCX"), (install / "sub" / "B.OCX").string());

    struct Refused {
        const char* id;
        std::filesystem::path control;
        const char* reason;
    };
    // The name ends in .ocx like a control's, so the file type is left as the ground for refusal.
    std::filesystem::create_directories(install / "folder.ocx");
    for (const Refused& c : {Refused{"missing", install / "C.OCX", "not there"},
                             Refused{"folder", install / "folder.ocx", "not a regular file"}}) {
        try {
            registrar.register_control(install, c.control);
            ADD_FAILURE() << c.id;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.id;
        }
    }
    // A store that cannot be written: its lock is a folder.
    std::filesystem::remove(temp.path() / "settings" / "HKLM.reg.lock");
    std::filesystem::create_directories(temp.path() / "settings" / "HKLM.reg.lock");
    // The same call succeeded above, so the exception comes from the blocked lock and not from the
    // control.
    EXPECT_THROW(registrar.register_control(install, install / "A.OCX"), std::runtime_error);
}

} // namespace
} // namespace vuro
