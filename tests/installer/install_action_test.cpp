/*
 * Runs install_addon against a complete small installation in a temporary folder and checks the
 * outcome text, the files and the settings it leaves. Each test writes zip archives into the
 * installer folder, calls run or run_both on the Addon fixture and compares folder snapshots or
 * stored settings. The fixture supplies the settings store, the control registrar and the figure
 * for free space, so the tests can provoke failures without touching the machine's own
 * configuration. The tests cover what is placed where, in which order, and what remains after a
 * failure.
 */
#include "installer/install_action.hpp"
#include "installer/setup_settings.hpp"
#include "tests/platform_zip/zip_writer.hpp"
#include "tests/support/font_setup.hpp"
#include "tests/support/tree_snapshot.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace vuro::installer {
namespace {

using test::read_file;
using test::snapshot;
using test::write_file;
using test::ZipEntry;

// An add-on beside an installer, a host installation and server folder, a settings store and a
// font configuration, all in one temporary folder.
class Addon {
  public:
    // The initialisers use root(), which reads m_temp, and the registrar takes the store. This
    // works because the members are declared in that same order.
    Addon() : m_fonts(root()), m_store(root() / "settings"), m_registrar(m_store) {
        std::filesystem::create_directories(installer());
        std::filesystem::create_directories(install());
        std::filesystem::create_directories(server());
        m_store.create_key(settings::Hive::current_user, k_host_key);
    }

    std::filesystem::path root() const { return m_temp.path(); }
    std::filesystem::path installer() const { return root() / "media"; }
    std::filesystem::path install() const { return root() / "install"; }
    std::filesystem::path server() const { return root() / "server"; }
    std::filesystem::path font_folder() const { return m_fonts.font_folder(); }
    const test::FontSetup& fonts() const { return m_fonts; }
    settings::Store& store() { return m_store; }

    // Writes into the installer folder; a test can call it again with the same name to change an
    // archive between two runs.
    void archive(const std::string& name, const std::vector<ZipEntry>& entries) {
        test::write_zip(installer() / name, entries);
    }
    // Reads from the machine's hive only. A missing value becomes "(none)", so a failed comparison
    // prints something readable instead of dereferencing an empty optional.
    std::string setting(std::string_view key, std::string_view name) const {
        auto value = m_store.read(settings::Hive::local_machine, key, name);
        return value ? value->text : "(none)";
    }

    // Passes the installer folder with a trailing slash and the two target paths exactly as the
    // test spelled them, which the same-folder test relies on.
    InstallOutcome run(std::string install_path, std::string server_path) {
        InstallInputs inputs{installer().string() + "/", std::move(install_path),
                             std::move(server_path), "Test Add-on"};
        // The free-space service ignores the path it is asked about and returns free_bytes at the
        // time of the call, so a test can change the figure between runs on one fixture.
        InstallServices services{&m_store, &m_registrar,
                                 [this](const std::filesystem::path&) { return free_bytes; }};
        return install_addon(inputs, services);
    }
    InstallOutcome run_both() { return run(install().string(), server().string()); }

    // The largest value by default, so space is not the limit unless a test lowers it.
    std::uint64_t free_bytes = UINT64_MAX;

  private:
    // The order of these members matters: the temporary folder is created first and destroyed
    // last, after the store and the font setup that live inside it.
    test::TempFolder m_temp;
    test::FontSetup m_fonts;
    settings::Store m_store;
    runtime::RecordingRegistrar m_registrar;
};

// Both sentences contain "Test Add-on", the program name that Addon::run passes in, and must
// change with it.
const std::string k_installed = "The files for the custom program Test Add-on have been installed.";
const std::string k_not_installed = "The files for the custom program Test Add-on could not be installed.";

// An archive is present, so there would be something to install. The snapshot of the whole root
// also covers the settings and the font configuration, not just the target folders.
TEST(InstallAction, BothPathsEmptyStopsBeforeTouchingAnything) {
    Addon addon;
    addon.archive("Install.zip", {{.name = "PROG.EXE", .data = "p"}});
    test::Tree before = snapshot(addon.root());
    InstallOutcome outcome = addon.run("", "");
    EXPECT_EQ(outcome.end, InstallEnd::no_install_path);
    EXPECT_EQ(outcome.line_1, k_no_install_path_message);
    EXPECT_EQ(snapshot(addon.root()), before);
}

TEST(InstallAction, ProgramArchivesGoIntoBothFoldersWithTheirCopies) {
    struct Case {
        const char* id;
        std::vector<std::string> archives; // beside the installer
        std::string expected;              // the install folder's entries afterwards
    };
    // The copies in Custom are named by archive number and not by the archive's own name:
    // Install.zip and Install1.zip both become Custom1.zip. A gap in the numbers does not end the
    // search, and the entry keeps the spelling it has in the archive, as bin/prog-INSTALL2.ZIP
    // shows.
    const Case cases[] = {
        {"only Install.zip is archive 1", {"Install.zip"},
         "Custom/ Custom/Custom1.zip Custom/Custom4.zip.old bin/ bin/prog-Install.zip"},
        {"1 and 3 without 2", {"Install1.zip", "Install3.zip"},
         "Custom/ Custom/Custom1.zip Custom/Custom3.zip Custom/Custom4.zip.old bin/ "
         "bin/prog-Install1.zip bin/prog-Install3.zip"},
        {"Install1.zip wins over Install.zip", {"Install.zip", "Install1.zip"},
         "Custom/ Custom/Custom1.zip Custom/Custom4.zip.old bin/ bin/prog-Install1.zip"},
        {"names in other letter case", {"INSTALL2.ZIP"},
         "Custom/ Custom/Custom2.zip Custom/Custom4.zip.old bin/ bin/prog-INSTALL2.ZIP"},
    };
    for (const Case& c : cases) {
        Addon addon;
        // Each archive holds one file named after the archive itself, so the listing of a target
        // folder tells which archives were unpacked. In the mode 0100755 the leading part marks a
        // regular file and 0755 is the permission.
        for (const std::string& name : c.archives)
            addon.archive(name, {{.name = "bin/prog-" + name, .data = name, .unix_mode = 0100755}});
        // Both targets start with copies from an earlier installation. Custom4.zip and Custom5.zip
        // match no new archive and must go, while Custom4.zip.old does not have the name of a copy
        // and must stay.
        for (const auto& folder : {addon.install(), addon.server()}) {
            write_file(folder / "Custom" / "Custom4.zip", "old 4");
            write_file(folder / "Custom" / "Custom5.zip", "old 5");
            write_file(folder / "Custom" / "Custom4.zip.old", "not a copy");
            // A read-only copy must be removed as well; on POSIX systems deleting depends on the
            // rights of the folder, not on those of the file.
            std::filesystem::permissions(folder / "Custom" / "Custom5.zip",
                                         std::filesystem::perms::owner_read);
        }
        test::Tree media = snapshot(addon.installer());
        InstallOutcome outcome = addon.run_both();
        EXPECT_EQ(outcome.end, InstallEnd::installed) << c.id << ": " << outcome.line_2;
        EXPECT_EQ(outcome.line_1, k_installed) << c.id;
        EXPECT_EQ(outcome.line_2, "") << c.id;
        test::Tree install = snapshot(addon.install());
        EXPECT_EQ(test::names_of(install), c.expected) << c.id;
        // The whole tree is compared, with types, modes and contents, so the server folder must
        // match the install folder in more than its names.
        EXPECT_EQ(snapshot(addon.server()), install) << c.id;
        EXPECT_EQ(snapshot(addon.installer()), media) << c.id << ": the installer folder is only read";
        std::string last = c.archives.back();
        // Checks the executable mode and the contents for the last archive of the case, which is
        // the winning one where Install.zip and Install1.zip are both present.
        EXPECT_EQ(install["bin/prog-" + last], (test::TreeEntry{'f', 0755, last})) << c.id;
    }
}

TEST(InstallAction, TheSameFolderIsInstalledOnce) {
    // Room for one installation only: a second pass into the same folder would not fit.
    Addon addon;
    std::string data(1000, 'x');
    addon.archive("Install1.zip", {{.name = "PROG.EXE", .data = data}});
    // One pass needs the 1000 unpacked bytes plus the size of the archive, which is copied into
    // Custom.
    std::uint64_t one_pass = data.size() + std::filesystem::file_size(addon.installer() / "Install1.zip");
    addon.free_bytes = one_pass;
    std::string folder = addon.install().string();
    // Three pairs that spell one folder differently: a slash at the end of either path, and a path
    // relative to the working directory. Comparing the paths as plain text would count two folders
    // and ask for twice the space.
    for (const auto& [install, server] : {std::pair{folder, folder + "/"}, std::pair{folder + "/", folder},
                                          std::pair{folder, "./" + std::filesystem::relative(folder).string()}}) {
        InstallOutcome outcome = addon.run(install, server);
        EXPECT_EQ(outcome.end, InstallEnd::installed) << install << " " << server << ": " << outcome.line_2;
    }
    // One byte below the need of a single pass, so the sum is exact: the same archive that fitted
    // above is now refused before anything is written.
    addon.free_bytes = one_pass - 1;
    InstallOutcome outcome = addon.run_both();
    EXPECT_EQ(outcome.end, InstallEnd::failed);
    EXPECT_NE(outcome.line_2.find("too little free space"), std::string::npos) << outcome.line_2;
    EXPECT_NE(outcome.line_2.find("Nothing was changed."), std::string::npos) << outcome.line_2;
}

TEST(InstallAction, FontsGoIntoTheUserFontFolderAndBothFontsLists) {
    Addon addon;
    // The archive also holds a file that is not a font; it is expected in the font folder with the
    // others but causes no complaint.
    addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)},
                                {.name = "readme.txt", .data = "about the fonts"}});
    InstallOutcome outcome = addon.run(addon.install().string(), "");
    ASSERT_EQ(outcome.end, InstallEnd::installed) << outcome.line_2;
    EXPECT_EQ(outcome.line_2, "");
    // The value is spelled Micr.ttf in both lists although the archive entry and the file on disk
    // are MICR.TTF, so it is not simply copied from the file name.
    for (std::string_view list : k_font_lists)
        EXPECT_EQ(addon.setting(list, "MICR (TrueType)"), "Micr.ttf") << list;
    EXPECT_EQ(read_file(addon.font_folder() / "readme.txt"), "about the fonts");
    EXPECT_EQ(read_file(addon.font_folder() / "MICR.TTF"), read_file(test::k_free_font));
    EXPECT_FALSE(std::filesystem::is_empty(addon.root() / "cache")) << "the cache was rebuilt";

    // A font fontconfig cannot read is named, and the install stands.
    addon.archive("fonts.zip", {{.name = "BAR39.TTF", .data = "not really a font"}});
    // The outcome stays installed and the problem is reported in line_2. The font is entered in
    // the list all the same.
    outcome = addon.run(addon.install().string(), "");
    EXPECT_EQ(outcome.end, InstallEnd::installed);
    EXPECT_EQ(outcome.line_2, "fontconfig cannot read these fonts: BAR39.TTF.");
    EXPECT_EQ(addon.setting(k_font_lists[1], "Abri Barcode39 (TrueType)"), "BAR39.TTF");
}

TEST(InstallAction, TheFontsFolderSettingIsUsedWhenSet) {
    Addon addon;
    addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
    // The folder is not created here, so the installation has to make it.
    std::filesystem::path shell_fonts = addon.root() / "shell-fonts";
    addon.store().write(settings::Hive::current_user, k_shell_folders_key, "Fonts",
                        settings::Value::of_text(shell_fonts.string()));
    InstallOutcome outcome = addon.run(addon.install().string(), "");
    EXPECT_EQ(outcome.end, InstallEnd::installed);
    EXPECT_TRUE(std::filesystem::exists(shell_fonts / "MICR.TTF"));
    // The fixture's fontconfig setup does not cover this folder, so the fonts are placed but the
    // user is told that they will not be found there.
    EXPECT_EQ(outcome.line_2, "The fonts folder " + shell_fonts.string() +
                                  " is not one that fontconfig reads.");
    // The setting replaces the usual font folder; the fonts are not put into both.
    EXPECT_FALSE(std::filesystem::exists(addon.font_folder()));
}

// Without fonts.zip the font step must leave no trace: no folder, and no cache rebuild either.
TEST(InstallAction, WithoutFontsNoFontsFolderIsMade) {
    Addon addon;
    addon.archive("Install1.zip", {{.name = "PROG.EXE", .data = "p"}});
    EXPECT_EQ(addon.run_both().end, InstallEnd::installed);
    EXPECT_FALSE(std::filesystem::exists(addon.font_folder()));
    EXPECT_FALSE(std::filesystem::exists(addon.root() / "cache"));
}

TEST(InstallAction, ControlsAreRegisteredInTheArchivesOrderUnderTheirRealPaths) {
    Addon addon;
    // Z.OCX comes first in the archive although a sort that ignores case would put ocx/A.OCX
    // before it. The entry "ocx/" is a folder and not a control.
    addon.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}, {.name = "ocx/", .data = ""},
                                   {.name = "ocx/A.OCX", .data = "a"}});
    InstallOutcome outcome = addon.run(addon.install().string(), addon.server().string());
    ASSERT_EQ(outcome.end, InstallEnd::installed) << outcome.line_2;
    EXPECT_EQ(read_file(addon.install() / "ocx" / "A.OCX"), "a");
    // Controls go into the install folder alone, even when a server path is given.
    EXPECT_FALSE(std::filesystem::exists(addon.server() / "Z.OCX"));
    // The hive file is read as text because looking up values by name would not show the order in
    // which they were written.
    std::string hive = read_file(addon.store().hive_path(settings::Hive::local_machine));
    std::size_t first = hive.find("\"Z.OCX\"=");
    std::size_t second = hive.find("\"ocx/A.OCX\"=");
    ASSERT_NE(first, std::string::npos) << hive;
    ASSERT_NE(second, std::string::npos) << hive;
    EXPECT_LT(first, second);
    // The value is named as in the archive, with a forward slash, while its data is the full path
    // of the file on disk.
    EXPECT_EQ(addon.setting(runtime::k_registered_controls_key, "ocx/A.OCX"),
              (addon.install() / "ocx" / "A.OCX").string());

    // Without an install path the controls are left out, and the box says so.
    Addon server_only;
    server_only.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}});
    server_only.archive("Install1.zip", {{.name = "PROG.EXE", .data = "p"}});
    outcome = server_only.run("", server_only.server().string());
    EXPECT_EQ(outcome.end, InstallEnd::installed);
    EXPECT_EQ(outcome.line_2, "controls.zip was not installed: there is no install path.");
    EXPECT_TRUE(std::filesystem::exists(server_only.server() / "PROG.EXE"));
    EXPECT_FALSE(std::filesystem::exists(server_only.server() / "Z.OCX"));
}

// Install1.zip is good in each case and the trouble lies in the second archive or in the space. An
// installer that unpacked one archive after another would already have placed files by then, so
// everything has to be checked before the first write.
TEST(InstallAction, AFailureFoundFirstChangesNothing) {
    struct Case {
        const char* id;
        std::vector<ZipEntry> second_archive;
        std::uint64_t free_bytes;
        const char* cause;
    };
    // The first case stores a wrong checksum on purpose, the second a name that would lead out of
    // the target folder, and the third leaves 10 bytes of space.
    const Case cases[] = {
        {"bad CRC", {{.name = "LIB.DLL", .data = "lib", .crc = 42}}, UINT64_MAX,
         "Install2.zip: LIB.DLL: its CRC-32 does not match"},
        {"refused name", {{.name = "..\\LIB.DLL", .data = "lib"}}, UINT64_MAX,
         "Install2.zip: ..\\LIB.DLL: the name holds a \"..\" component"},
        {"too little space", {{.name = "LIB.DLL", .data = "lib"}}, 10, "too little free space"},
    };
    for (const Case& c : cases) {
        Addon addon;
        // The nested entry would create two folders, so even an attempt that deleted its files
        // again would show up in the snapshot.
        addon.archive("Install1.zip", {{.name = "PROG.EXE", .data = "new"}, {.name = "new/deep/x", .data = "x"}});
        addon.archive("Install2.zip", c.second_archive);
        addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
        addon.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}});
        // An existing program file and an old copy must both survive; the old copy shows that
        // clearing Custom also waits until the checks have passed.
        write_file(addon.install() / "PROG.EXE", "old");
        write_file(addon.install() / "Custom" / "Custom3.zip", "old copy");
        addon.free_bytes = c.free_bytes;
        // Taken after the old files and all archives are in place, so any later difference comes
        // from the run.
        test::Tree before = snapshot(addon.root());

        InstallOutcome outcome = addon.run_both();
        EXPECT_EQ(outcome.end, InstallEnd::failed) << c.id;
        EXPECT_EQ(outcome.line_1, k_not_installed) << c.id;
        EXPECT_NE(outcome.line_2.find(c.cause), std::string::npos) << c.id << ": " << outcome.line_2;
        EXPECT_TRUE(outcome.line_2.ends_with(". Nothing was changed.")) << c.id << ": " << outcome.line_2;
        EXPECT_EQ(snapshot(addon.root()), before) << c.id;
    }
}

TEST(InstallAction, ALaterFailureNamesWhatWasPlacedAndLeavesNoTemporary) {
    Addon addon;
    addon.archive("Install1.zip", {{.name = "PROG.EXE", .data = "new"}});
    addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
    addon.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}});
    // The machine's hive cannot be written when the fonts lists are due: its lock is a folder.
    std::filesystem::create_directories(addon.root() / "settings" / "HKLM.reg.lock");

    InstallOutcome outcome = addon.run_both();
    EXPECT_EQ(outcome.end, InstallEnd::failed);
    EXPECT_NE(outcome.line_2.find("The fonts list SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts "
                                  "cannot be written"), std::string::npos) << outcome.line_2;
    // The steps are listed in the order they were done: the program archive in the install folder,
    // then in the server folder, then the fonts. The fonts lists failed after that and are not
    // among them.
    EXPECT_NE(outcome.line_2.find("Already done: Install1.zip in " + addon.install().string() +
                                  "/, Install1.zip in " + addon.server().string() +
                                  "/, fonts.zip in " + addon.font_folder().string() + "."),
              std::string::npos) << outcome.line_2;
    // Files already placed are not rolled back; the message tells the user about them instead.
    EXPECT_EQ(read_file(addon.install() / "PROG.EXE"), "new");
    // Controls come after the fonts lists, so the failure stops the run before any of them is
    // unpacked.
    EXPECT_FALSE(std::filesystem::exists(addon.install() / "Z.OCX"));
    // Looks through the whole root, because temporaries could have been left in the install,
    // server or font folder.
    for (const auto& [name, entry] : snapshot(addon.root()))
        EXPECT_EQ(name.find(".setup-"), std::string::npos) << name;
}

} // namespace
} // namespace vuro::installer
