/*
 * Runs install_addon on real folders, archives and a settings store under one temporary root, and
 * judges it by the outcome's two lines and by snapshots of whole folders. The Addon fixture builds
 * that root and hands the install a hook that is called before a change is made; tests use the
 * hook to refuse a step, throw, kill the process or pause. Where a stop leaves work behind,
 * undo_abandoned_installs plays the part of the next start, and the folders must then match either
 * the earlier snapshot or an undisturbed install. A "before" snapshot therefore has to be taken
 * once the archives and host files are in place and before the run.
 */
#include "installer/install_action.hpp"
#include "installer/setup_settings.hpp"
#include "installer/start_state.hpp"
#include "tests/platform/zip/zip_writer.hpp"
#include "tests/support/font_setup.hpp"
#include "tests/support/tree_snapshot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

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

    // A second call with the same name replaces the archive, which the fonts test uses to install
    // a different fonts.zip over the first.
    void archive(const std::string& name, const std::vector<ZipEntry>& entries) {
        test::write_zip(installer() / name, entries);
    }
    // Reads the local machine hive only. A missing value comes back as "(none)", so a failed
    // comparison prints that and nothing is read through an empty result.
    std::string setting(std::string_view key, std::string_view name) const {
        auto value = m_store.read(settings::Hive::local_machine, key, name);
        return value ? value->text : "(none)";
    }

    // The hook answers 0 to let a change go ahead or an errno value to have it refused; it may
    // also throw.
    InstallOutcome run(std::string install_path, std::string server_path,
                       zip::BeforeChange before_change = {}) {
        InstallInputs inputs{installer().string() + "/", std::move(install_path),
                             std::move(server_path), "Test Add-on"};
        // The lambda holds this and reads free_bytes when it is called, so a test can change the
        // figure between two runs of one Addon.
        InstallServices services{&m_store, &m_registrar,
                                 [this](const std::filesystem::path&) { return free_bytes; },
                                 std::move(before_change)};
        return install_addon(inputs, services);
    }
    InstallOutcome run_both(zip::BeforeChange before_change = {}) {
        return run(install().string(), server().string(), std::move(before_change));
    }

    // The amount reported for any folder asked about. At its largest value space is not a limit; a
    // test lowers it to make the space check fail.
    std::uint64_t free_bytes = UINT64_MAX;

  private:
    // Must stay the first of these members: they are initialised in the order of declaration, and
    // root(), which the initialisers of m_fonts and m_store call, reads m_temp. Being destroyed
    // last, it also removes the folder after the others are gone.
    test::TempFolder m_temp;
    test::FontSetup m_fonts;
    settings::Store m_store;
    runtime::RecordingRegistrar m_registrar;
};

// "Test Add-on" is the name that run() passes in, so the two have to change together.
const std::string k_installed = "The files for the custom program Test Add-on have been installed.";
const std::string k_not_installed =
    "The files for the custom program Test Add-on could not be installed.";

TEST(InstallAction, BothPathsEmptyStopsBeforeTouchingAnything) {
    Addon addon;
    // With an archive there to install, an unchanged tree shows that the empty paths stopped the
    // run and not a lack of work.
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
    // Install.zip and Install1.zip are both kept as Custom1.zip, and InstallN.zip as CustomN.zip.
    // Copies of an earlier add-on go: with archives 1 and 3, the old Custom4.zip and Custom5.zip
    // disappear while Custom1.zip and Custom3.zip appear. Custom4.zip.old stays, as its name is
    // not that of a copy.
    const Case cases[] = {
        {"only Install.zip is archive 1",
         {"Install.zip"},
         "Custom/ Custom/Custom1.zip Custom/Custom4.zip.old bin/ bin/prog-Install.zip"},
        {"1 and 3 without 2",
         {"Install1.zip", "Install3.zip"},
         "Custom/ Custom/Custom1.zip Custom/Custom3.zip Custom/Custom4.zip.old bin/ "
         "bin/prog-Install1.zip bin/prog-Install3.zip"},
        {"Install1.zip wins over Install.zip",
         {"Install.zip", "Install1.zip"},
         "Custom/ Custom/Custom1.zip Custom/Custom4.zip.old bin/ bin/prog-Install1.zip"},
        {"names in other letter case",
         {"INSTALL2.ZIP"},
         "Custom/ Custom/Custom2.zip Custom/Custom4.zip.old bin/ bin/prog-INSTALL2.ZIP"},
    };
    for (const Case& c : cases) {
        Addon addon;
        // Name and contents both carry the archive's name, so the result tells which archive a
        // file came from. Mode 0100755 is a regular file with permissions 0755, checked at the end
        // of the loop.
        for (const std::string& name : c.archives)
            addon.archive(name, {{.name = "bin/prog-" + name, .data = name, .unix_mode = 0100755}});
        for (const auto& folder : {addon.install(), addon.server()}) {
            write_file(folder / "Custom" / "Custom4.zip", "old 4");
            write_file(folder / "Custom" / "Custom5.zip", "old 5");
            write_file(folder / "Custom" / "Custom4.zip.old", "not a copy");
            // A read-only copy must go as well: on POSIX systems removing a file needs write
            // permission on its folder, not on the file.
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
        EXPECT_EQ(snapshot(addon.server()), install) << c.id;
        EXPECT_EQ(snapshot(addon.installer()), media)
            << c.id << ": the installer folder is only read";
        // The last archive listed must be one that gets installed, which is why the third case
        // names Install1.zip after the Install.zip it wins over.
        std::string last = c.archives.back();
        EXPECT_EQ(install["bin/prog-" + last], (test::TreeEntry{'f', 0755, last})) << c.id;
    }
}

TEST(InstallAction, TheSameFolderIsInstalledOnce) {
    // Room for one installation only: a second pass into the same folder would not fit.
    Addon addon;
    std::string data(1000, 'x');
    addon.archive("Install1.zip", {{.name = "PROG.EXE", .data = data}});
    // One pass needs the 1000 unpacked bytes and room for the archive itself, which is kept as
    // Custom1.zip.
    std::uint64_t one_pass =
        data.size() + std::filesystem::file_size(addon.installer() / "Install1.zip");
    addon.free_bytes = one_pass;
    std::string folder = addon.install().string();
    std::string other_case = (addon.root() / "INSTALL").string();
    // The pairs name one folder in two ways, by a trailing slash on either side or by "INSTALL"
    // for "install". If they were compared as plain text, the install would count two passes and
    // fail for space.
    for (const auto& [install, server] :
         {std::pair{folder, folder + "/"}, std::pair{folder + "/", folder},
          std::pair{folder, other_case}}) {
        InstallOutcome outcome = addon.run(install, server);
        EXPECT_EQ(outcome.end, InstallEnd::installed)
            << install << " " << server << ": " << outcome.line_2;
    }
    // Less than a single pass needs, while run_both asks for two different folders, so the run has
    // to stop at the space check.
    addon.free_bytes = one_pass - 1;
    InstallOutcome outcome = addon.run_both();
    EXPECT_EQ(outcome.end, InstallEnd::failed);
    EXPECT_NE(outcome.line_2.find("too little free space"), std::string::npos) << outcome.line_2;
    EXPECT_NE(outcome.line_2.find("Nothing was changed."), std::string::npos) << outcome.line_2;
}

TEST(InstallAction, FontsGoIntoTheUserFontFolderAndBothFontsLists) {
    Addon addon;
    addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)},
                                {.name = "readme.txt", .data = "about the fonts"}});
    InstallOutcome outcome = addon.run(addon.install().string(), "");
    ASSERT_EQ(outcome.end, InstallEnd::installed) << outcome.line_2;
    EXPECT_EQ(outcome.line_2, "");
    // The lists hold "Micr.ttf" although the file keeps the archive's spelling MICR.TTF on disk,
    // as the read below shows.
    for (std::string_view list : k_font_lists)
        EXPECT_EQ(addon.setting(list, "MICR (TrueType)"), "Micr.ttf") << list;
    EXPECT_EQ(read_file(addon.font_folder() / "readme.txt"), "about the fonts");
    EXPECT_EQ(read_file(addon.font_folder() / "MICR.TTF"), read_file(test::k_free_font));
    // is_empty throws when the folder is not there, so a cache that was not made fails the test
    // too.
    EXPECT_FALSE(std::filesystem::is_empty(addon.root() / "cache")) << "the cache was rebuilt";

    // A font fontconfig cannot read is named, and the install stands.
    addon.archive("fonts.zip", {{.name = "BAR39.TTF", .data = "not really a font"}});
    outcome = addon.run(addon.install().string(), "");
    EXPECT_EQ(outcome.end, InstallEnd::installed);
    EXPECT_EQ(outcome.line_2, "fontconfig cannot read these fonts: BAR39.TTF.");
    // The unreadable font is still entered in the list. Its data is no font, so this title cannot
    // have been read from it.
    EXPECT_EQ(addon.setting(k_font_lists[1], "Abri Barcode39 (TrueType)"), "BAR39.TTF");
}

TEST(InstallAction, TheFontsFolderSettingIsUsedWhenSet) {
    Addon addon;
    addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
    // The folder is not created here, so the install has to make it. It lies outside the
    // fontconfig setup of the fixture, which earns a note in the second line but does not fail the
    // install.
    std::filesystem::path shell_fonts = addon.root() / "shell-fonts";
    addon.store().write(settings::Hive::current_user, k_shell_folders_key, "Fonts",
                        settings::Value::of_text(shell_fonts.string()));
    InstallOutcome outcome = addon.run(addon.install().string(), "");
    EXPECT_EQ(outcome.end, InstallEnd::installed);
    EXPECT_TRUE(std::filesystem::exists(shell_fonts / "MICR.TTF"));
    EXPECT_EQ(outcome.line_2,
              "The fonts folder " + shell_fonts.string() + " is not one that fontconfig reads.");
    EXPECT_FALSE(std::filesystem::exists(addon.font_folder()));
}

TEST(InstallAction, WithoutFontsNoFontsFolderIsMade) {
    Addon addon;
    addon.archive("Install1.zip", {{.name = "PROG.EXE", .data = "p"}});
    EXPECT_EQ(addon.run_both().end, InstallEnd::installed);
    EXPECT_FALSE(std::filesystem::exists(addon.font_folder()));
    // An absent cache shows that the fontconfig step was skipped altogether, not merely run with
    // nothing to add.
    EXPECT_FALSE(std::filesystem::exists(addon.root() / "cache"));
}

TEST(InstallAction, ControlsAreRegisteredInTheArchivesOrderUnderTheirRealPaths) {
    Addon addon;
    // An order that ignores letter case would put ocx/A.OCX before Z.OCX, so finding Z.OCX first
    // below points to the order of the archive.
    addon.archive("controls.zip", {{.name = "Z.OCX", .data = "z"},
                                   {.name = "ocx/", .data = ""},
                                   {.name = "ocx/A.OCX", .data = "a"}});
    InstallOutcome outcome = addon.run(addon.install().string(), addon.server().string());
    ASSERT_EQ(outcome.end, InstallEnd::installed) << outcome.line_2;
    EXPECT_EQ(read_file(addon.install() / "ocx" / "A.OCX"), "a");
    // Controls go into the install folder alone, even when a server folder is given.
    EXPECT_FALSE(std::filesystem::exists(addon.server() / "Z.OCX"));
    // Looking values up by name would not show their order, so the hive file is searched as text
    // and the two positions are compared.
    std::string hive = read_file(addon.store().hive_path(settings::Hive::local_machine));
    std::size_t first = hive.find("\"Z.OCX\"=");
    std::size_t second = hive.find("\"ocx/A.OCX\"=");
    ASSERT_NE(first, std::string::npos) << hive;
    ASSERT_NE(second, std::string::npos) << hive;
    EXPECT_LT(first, second);
    EXPECT_EQ(addon.setting(runtime::k_registered_controls_key, "ocx/A.OCX"),
              (addon.install() / "ocx" / "A.OCX").string());

    // Without an install path the controls are left out, and the box says so.
    Addon server_only;
    server_only.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}});
    // The program archive shows that only the controls are left out: its file still reaches the
    // server folder.
    server_only.archive("Install1.zip", {{.name = "PROG.EXE", .data = "p"}});
    outcome = server_only.run("", server_only.server().string());
    EXPECT_EQ(outcome.end, InstallEnd::installed);
    EXPECT_EQ(outcome.line_2, "controls.zip was not installed: there is no install path.");
    EXPECT_TRUE(std::filesystem::exists(server_only.server() / "PROG.EXE"));
    EXPECT_FALSE(std::filesystem::exists(server_only.server() / "Z.OCX"));
}

TEST(InstallAction, AFailureFoundFirstChangesNothing) {
    struct Case {
        const char* id;
        std::vector<ZipEntry> second_archive;
        std::uint64_t free_bytes;
        const char* cause;
    };
    // The fault sits in the second archive on purpose: an install that checked and unpacked one
    // archive at a time would already have placed the files of Install1.zip. In the last case 10
    // bytes cannot hold even the copy of one archive, as an empty zip file takes 22.
    const Case cases[] = {
        {"bad CRC",
         {{.name = "LIB.DLL", .data = "lib", .crc = 42}},
         UINT64_MAX,
         "Install2.zip: LIB.DLL: its CRC-32 does not match"},
        {"refused name",
         {{.name = "..\\LIB.DLL", .data = "lib"}},
         UINT64_MAX,
         "Install2.zip: ..\\LIB.DLL: the name holds a \"..\" component"},
        {"too little space", {{.name = "LIB.DLL", .data = "lib"}}, 10, "too little free space"},
    };
    for (const Case& c : cases) {
        Addon addon;
        // One file replaces an existing one and the other needs two new folders, so both a lost
        // old file and a folder left behind would show in the snapshot.
        addon.archive("Install1.zip",
                      {{.name = "PROG.EXE", .data = "new"}, {.name = "new/deep/x", .data = "x"}});
        addon.archive("Install2.zip", c.second_archive);
        addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
        addon.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}});
        write_file(addon.install() / "PROG.EXE", "old");
        write_file(addon.install() / "Custom" / "Custom3.zip", "old copy");
        addon.free_bytes = c.free_bytes;
        // Taken at the root, so it covers the settings, the fonts and the installer folder besides
        // the two targets.
        test::Tree before = snapshot(addon.root());

        InstallOutcome outcome = addon.run_both();
        EXPECT_EQ(outcome.end, InstallEnd::failed) << c.id;
        EXPECT_EQ(outcome.line_1, k_not_installed) << c.id;
        EXPECT_NE(outcome.line_2.find(c.cause), std::string::npos)
            << c.id << ": " << outcome.line_2;
        EXPECT_TRUE(outcome.line_2.ends_with(". Nothing was changed."))
            << c.id << ": " << outcome.line_2;
        EXPECT_EQ(snapshot(addon.root()), before) << c.id;
    }
}

// A table of add-ons and hosts, each ending installed as a whole into the folders the programs
// use, or with everything as it was and a box that says so.
TEST(InstallAction, EachCaseEndsWholeOrWithEverythingAsItWas) {
    // The message chooses the branch in the loop: an empty one means that the case must install,
    // and only then is install_after compared.
    struct Case {
        const char* id;
        std::function<void(Addon&)> prepare;
        std::string install_path; // "@" stands for the test's folder
        std::string server_path;
        std::string message;       // a piece of the box's second line; "" for an install
        std::string install_after; // the install folder's entries after an install
    };
    const std::vector<ZipEntry> program = {{.name = "bin/prog.exe", .data = "new"}};
    const Case cases[] = {
        {"folders in other letter case", [&](Addon& a) { a.archive("Install1.zip", program); },
         "@/INSTALL", "@/Server/", "", "Custom/ Custom/Custom1.zip bin/ bin/prog.exe"},
        {"a drive letter", [&](Addon& a) { a.archive("Install1.zip", program); }, "C:\\VURO2000\\",
         "", "\"Install\" is \"C:\\VURO2000\\\", which is not an absolute folder", ""},
        {"a relative folder", [&](Addon& a) { a.archive("Install1.zip", program); }, "@/install",
         "rel\\inst", "\"Path\" is \"rel\\inst\", which is not an absolute folder", ""},
        {"a parent folder", [&](Addon& a) { a.archive("Install1.zip", program); }, "../data/", "",
         "\"Install\" is \"../data/\", which is not an absolute folder", ""},
        {"replaced case-blind",
         [&](Addon& a) {
             a.archive("Install1.zip", program);
             // Custom exists by now because the loop writes Custom4.zip before it calls prepare;
             // without that the rename would throw.
             std::filesystem::rename(a.install() / "Custom", a.install() / "custom");
             // The host's spelling wins: bin/prog.exe lands in BIN/PROG.EXE and the new copy in
             // CUSTOM1.zip, while custom2.ZIP and Custom4.zip are removed as old copies despite
             // their letter case.
             write_file(a.install() / "BIN" / "PROG.EXE", "old");
             write_file(a.install() / "custom" / "custom2.ZIP", "old copy 2");
             write_file(a.install() / "custom" / "CUSTOM1.zip", "old copy 1");
         },
         "@/install", "", "", "BIN/ BIN/PROG.EXE custom/ custom/CUSTOM1.zip"},
        {"a target that is a folder",
         [&](Addon& a) {
             a.archive("Install1.zip", program);
             // The obstacle is in the server folder only, so the install folder must stay
             // untouched although nothing is wrong there.
             std::filesystem::create_directories(a.server() / "BIN" / "Prog.exe");
         },
         "@/install", "@/server", "Prog.exe: a folder of that name is there", ""},
        {"names that differ only in letter case",
         [&](Addon& a) {
             // Looked up without regard to letter case, both names would be one file, so the
             // archive is refused and neither entry overwrites the other.
             a.archive("Install1.zip",
                       {{.name = "Prog.EXE", .data = "1"}, {.name = "PROG.exe", .data = "2"}});
         },
         "@/install", "",
         "PROG.exe: the path Prog.EXE is stored too, which differs only in letter case", ""},
        {"folders that differ only in letter case are one",
         [&](Addon& a) {
             // The first spelling met decides the folder's name: BIN/prog.exe joins bin/a in bin.
             a.archive("Install1.zip",
                       {{.name = "bin/a", .data = "1"}, {.name = "BIN/prog.exe", .data = "new"}});
         },
         "@/install", "", "", "Custom/ Custom/Custom1.zip bin/ bin/a bin/prog.exe"},
        {"an inflation no add-on has",
         [&](Addon& a) {
             // 4u << 20 is 4,194,304 bytes. To stay within 200 times, the compressed data would
             // have to be at least 20,972 bytes long, and a run of zeros deflates to far less.
             a.archive("Install1.zip",
                       {{.name = "zeros.dat", .data = std::string(4u << 20, '\0')}});
         },
         "@/install", "@/server",
         "zeros.dat: it unpacks to more than 200 times its compressed size", ""},
        {"an unwritable settings store",
         [&](Addon& a) {
             a.archive("Install1.zip", program);
             a.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
             // A folder in the place of the lock file keeps it from being opened for writing. The
             // fonts.zip above gives the install a settings entry to write.
             std::filesystem::create_directories(a.root() / "settings" / "HKLM.reg.lock");
         },
         "@/install", "@/server", "The settings store cannot be written", ""},
    };
    for (const Case& c : cases) {
        Addon addon;
        write_file(addon.install() / "Custom" / "Custom4.zip", "old copy 4");
        c.prepare(addon);
        // "@/INSTALL" becomes the root followed by "/INSTALL"; a path without the mark, such as a
        // drive letter or a relative one, is passed on as it stands.
        auto at = [&](std::string path) {
            return path.starts_with("@") ? addon.root().string() + path.substr(1) : path;
        };
        // setup is started in a folder of the test's, where a relative folder would land.
        std::filesystem::create_directories(addon.root() / "started" / "here");
        // Taken after the starting folders are made, or they would count as a change.
        test::Tree before = snapshot(addon.root());
        std::filesystem::path started_in = std::filesystem::current_path();
        // Two levels down, even "../data/" would land inside the root, in started/data, where the
        // snapshot shows it. The current folder belongs to the whole process, so it is set back
        // right after the run.
        std::filesystem::current_path(addon.root() / "started" / "here");
        InstallOutcome outcome = addon.run(at(c.install_path), at(c.server_path));
        std::filesystem::current_path(started_in);
        if (c.message.empty()) {
            EXPECT_EQ(outcome.end, InstallEnd::installed) << c.id << ": " << outcome.line_2;
            EXPECT_EQ(test::names_of(snapshot(addon.install())), c.install_after) << c.id;
            test::Tree installed = snapshot(addon.install());
            // Only the case that prepares BIN/PROG.EXE ends with a BIN folder; the others have the
            // archive's spelling.
            EXPECT_EQ(read_file(addon.install() /
                                (installed.count("BIN") ? "BIN/PROG.EXE" : "bin/prog.exe")),
                      "new")
                << c.id;
            // A path given as "@/INSTALL" must lead to the existing folder and not make a second
            // one beside it.
            EXPECT_EQ(test::names_of(snapshot(addon.root())).find("INSTALL"), std::string::npos)
                << c.id;
            continue;
        }
        EXPECT_NE(outcome.end, InstallEnd::installed) << c.id;
        EXPECT_NE(outcome.line_2.find(c.message), std::string::npos)
            << c.id << ": " << outcome.line_2;
        EXPECT_TRUE(outcome.line_2.ends_with("Nothing was changed."))
            << c.id << ": " << outcome.line_2;
        EXPECT_EQ(snapshot(addon.root()), before) << c.id;
    }
}

// An add-on of every kind over a host that has an earlier one: files to replace, old copies.
void prepare_full_addon(Addon& addon) {
    addon.archive("Install1.zip",
                  {{.name = "PROG.EXE", .data = "new"}, {.name = "new/deep/x", .data = "x"}});
    addon.archive("Install2.zip", {{.name = "lib/LIB.DLL", .data = "lib"}});
    addon.archive("fonts.zip", {{.name = "MICR.TTF", .data = read_file(test::k_free_font)}});
    addon.archive("controls.zip", {{.name = "Z.OCX", .data = "z"}});
    // prog.exe differs from the archive's PROG.EXE in letter case, so it is replaced under its old
    // name. Custom1.zip gets a successor, while Custom3.zip gets none and has to be removed.
    for (const auto& folder : {addon.install(), addon.server()}) {
        write_file(folder / "prog.exe", "old");
        write_file(folder / "Custom" / "Custom1.zip", "old copy 1");
        write_file(folder / "Custom" / "Custom3.zip", "old copy 3");
    }
}

// Every step that puts the install in place (each file replaced, each journal's record that
// the install stands, the write of the fonts lists) failed in turn, by an error before it or
// by the system's refusal of the step itself (a file that cannot be replaced, a journal that
// cannot be written): the box ends "Nothing was changed." and nothing is left, no journal and
// no temporary.
TEST(InstallAction, AFailureAtAnyStepOfPuttingFilesInPlaceChangesNothing) {
    struct Failure {
        const char* id;
        std::function<int(int step)> fail; // the hook's answer at the failing step
        std::string cause;                 // a piece of the box's second line
    };
    const Failure failures[] = {
        {"an error before the step",
         [](int step) -> int {
             throw std::runtime_error("failure injected at step " + std::to_string(step));
         },
         "failure injected at step "},
        {"the step refused", [](int) { return EPERM; }, ": Operation not permitted"},
        {"no space for the step", [](int) { return ENOSPC; }, ": No space left on device"},
    };
    for (const Failure& failure : failures) {
        int kinds_seen = 0; // of the steps failed: 1 a file replaced, 2 a done record
        // Each round starts from a fresh Addon and fails one step later than the last. The number
        // of steps is not written down: if an install has N, round N + 1 is the first in which
        // nothing fails, and it ends the loop.
        for (int fail_at = 1;; ++fail_at) {
            Addon addon;
            prepare_full_addon(addon);
            test::Tree before = snapshot(addon.root());
            int step = 0;
            InstallOutcome outcome = addon.run_both([&](zip::Change change) {
                // Calls after the failing one get 0 as well, so the changes made while putting
                // things back are let through.
                if (++step != fail_at)
                    return 0;
                // Two bits gathered over all rounds; 3 at the end means that a done record was
                // among the failed steps, as was some other change.
                kinds_seen |= change == zip::Change::stand ? 2 : 1;
                return failure.fail(step);
            });
            // True only if the failing step was not reached, since the count would otherwise be at
            // least fail_at.
            if (step < fail_at) { // every step passed
                // Guards against a loop that ends early and proves little, for instance if the
                // hook were no longer called: at least 10 steps must have been failed before.
                ASSERT_GT(fail_at, 10) << "too few steps: " << fail_at;
                EXPECT_EQ(kinds_seen, 3) << failure.id;
                EXPECT_EQ(outcome.end, InstallEnd::installed) << outcome.line_2;
                EXPECT_EQ(read_file(addon.server() / "prog.exe"), "new");
                // Custom1.zip and Custom2.zip are the new copies; the old Custom3.zip has gone.
                EXPECT_EQ(test::names_of(snapshot(addon.server() / "Custom")),
                          "Custom1.zip Custom2.zip");
                EXPECT_EQ(addon.setting(k_font_lists[0], "MICR (TrueType)"), "Micr.ttf");
                break;
            }
            const std::string at = std::string(failure.id) + ", at step " + std::to_string(fail_at);
            EXPECT_EQ(outcome.end, InstallEnd::failed) << at;
            EXPECT_NE(outcome.line_2.find(failure.cause), std::string::npos)
                << at << ": " << outcome.line_2;
            EXPECT_TRUE(outcome.line_2.ends_with(". Nothing was changed."))
                << at << ": " << outcome.line_2;
            EXPECT_EQ(snapshot(addon.root()), before) << at;
        }
    }
}

// The fonts lists cannot be written once the journals say that the install stands, and a
// journal cannot take that back: nothing is undone, every folder is named, and the next start
// finishes the install whole.
TEST(InstallAction, AnInstallThatCannotTakeBackItsDoneRecordsStandsWholeAtTheNextStart) {
    // An undisturbed install of the same add-on, used below as the model of what finishing must
    // lead to.
    Addon whole;
    prepare_full_addon(whole);
    ASSERT_EQ(whole.run_both().end, InstallEnd::installed);
    Addon addon;
    prepare_full_addon(addon);
    bool stood = false;
    // Files are replaced before the first done record, so once stood is set the next replace is
    // the write of the fonts lists, and that gets ENOSPC. The EIO then blocks the way back, which
    // leaves records saying that the install stands.
    InstallOutcome outcome = addon.run_both([&](zip::Change change) {
        if (change == zip::Change::take_back)
            return EIO;
        if (change == zip::Change::stand)
            stood = true;
        return stood && change == zip::Change::replace ? ENOSPC : 0; // the fonts lists
    });
    EXPECT_EQ(outcome.end, InstallEnd::failed);
    EXPECT_EQ(outcome.line_2, "The fonts lists cannot be written: No space left on device. These "
                              "could not be put back as they were: " +
                                  addon.install().string() + ", " + addon.server().string() + ", " +
                                  addon.font_folder().string() + ".");
    ServerInfo folders{addon.install().string(), addon.server().string(), ""};
    // The call returns the paths it could not settle; an empty list means that the install was
    // finished in all three folders.
    EXPECT_EQ(undo_abandoned_installs(folders, addon.store()), std::vector<std::string>{});
    // Pointers to the member functions let one loop ask both addon and whole for the same folder
    // under their different roots.
    for (const auto& folder : {&Addon::install, &Addon::server}) {
        test::Tree stands = snapshot((addon.*folder)());
        // The old copy must still be there, hence the 1; it is then dropped from the snapshot
        // because the finished model no longer has it.
        EXPECT_EQ(stands.erase("Custom/Custom3.zip"), 1u); // removed only by a run that ends
        EXPECT_EQ(stands, snapshot((whole.*folder)()));
    }
    EXPECT_EQ(snapshot(addon.font_folder()), snapshot(whole.font_folder()));
}

TEST(InstallAction, WhatCannotBePutBackIsNamedAndPutBackAtTheNextStart) {
    Addon addon;
    prepare_full_addon(addon);
    test::Tree before = snapshot(addon.root());
    int step = 0;
    InstallOutcome outcome = addon.run_both([&](zip::Change) {
        // The first two changes pass and the third throws. By then the install folder's prog.exe
        // has been replaced, so its old contents are being kept and have to go back.
        if (++step < 3)
            return 0;
        // Something takes the place of a replaced file, so that it cannot go back.
        std::filesystem::remove(addon.install() / "prog.exe");
        // Turns prog.exe into a folder with a file in it, which a plain rename of the kept file
        // cannot replace.
        write_file(addon.install() / "prog.exe" / "in the way", "");
        throw std::runtime_error("the disk went away");
    });
    EXPECT_EQ(outcome.end, InstallEnd::failed);
    EXPECT_EQ(outcome.line_2, "the disk went away. These could not be put back as they were: " +
                                  (addon.install() / "prog.exe").string() + ".");
    ServerInfo folders{addon.install().string(), addon.server().string(), ""};
    // A second failed attempt names the same path again, so the record of what is still to be put
    // back has survived.
    EXPECT_EQ(undo_abandoned_installs(folders, addon.store()),
              std::vector<std::string>{(addon.install() / "prog.exe").string()});
    // Another install meanwhile leaves the journal and the kept file alone.
    EXPECT_EQ(addon.run_both().end, InstallEnd::failed);
    // With the obstacle gone the same call succeeds, and the old prog.exe is back along with the
    // rest of the tree.
    std::filesystem::remove_all(addon.install() / "prog.exe");
    EXPECT_EQ(undo_abandoned_installs(folders, addon.store()), std::vector<std::string>{});
    EXPECT_EQ(snapshot(addon.root()), before);
}

// A kill at any step: the next start undoes the install while no journal says it stands, and
// once one does (every file was replaced before the first), it finishes it in every folder, so
// that no folder holds a half-replaced set of files.
TEST(InstallAction, AnInstallKilledAtAnyStepIsUndoneOrStandsWholeAtTheNextStart) {
    Addon whole;
    prepare_full_addon(whole);
    // The changes of an undisturbed run in order: changes[n - 1] is what step n is about to do.
    // The loop below relies on a run over the same preparation making the same changes.
    std::vector<zip::Change> changes;
    ASSERT_EQ(whole
                  .run_both([&](zip::Change change) {
                      changes.push_back(change);
                      return 0;
                  })
                  .end,
              InstallEnd::installed);
    for (std::size_t kill_at = 1;; ++kill_at) {
        Addon addon;
        prepare_full_addon(addon);
        test::Tree before = snapshot(addon.root());
        // The child runs the install and dies in it, while the parent keeps its own Addon object
        // for the same folder and examines what is left on disk.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::size_t step = 0;
            addon.run_both([&](zip::Change) {
                // SIGKILL cannot be caught, so no destructor or error path tidies up. The hook
                // runs before the change, so step kill_at itself is not carried out.
                if (++step == kill_at)
                    ::kill(::getpid(), SIGKILL);
                return 0;
            });
            // Leaves without running destructors: the child's copy of addon would otherwise remove
            // the temporary folder that the parent is about to check.
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that ended by itself never reached kill_at, so the steps are used up, one past
        // the recorded count.
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(kill_at, changes.size() + 1);
            EXPECT_EQ(read_file(addon.install() / "prog.exe"), "new");
            break;
        }
        test::Tree left = snapshot(addon.root());
        EXPECT_NE(left, before) << kill_at << ": the kill left its temporaries";
        ServerInfo folders{addon.install().string(), addon.server().string(), ""};
        EXPECT_EQ(undo_abandoned_installs(folders, addon.store()), std::vector<std::string>{});
        // Only the kill_at - 1 changes completed before the kill are searched. If the first done
        // record is change 20, a kill at step 20 comes before it is written and the install is
        // undone; a kill at step 21 leaves it to be finished.
        const bool stood = std::find(changes.begin(), changes.begin() + kill_at - 1,
                                     zip::Change::stand) != changes.begin() + kill_at - 1;
        if (!stood) {
            EXPECT_EQ(snapshot(addon.root()), before) << "killed at step " << kill_at;
            continue;
        }
        for (const auto& folder : {&Addon::install, &Addon::server}) {
            test::Tree stands = snapshot((addon.*folder)());
            // The old copy that an install removes once it stands was not reached.
            EXPECT_EQ(stands.erase("Custom/Custom3.zip"), 1u) << kill_at;
            // Compares both folders with the undisturbed install, so a mixture of old and new
            // files in either one would fail here.
            EXPECT_EQ(stands, snapshot((whole.*folder)()))
                << "killed at step " << kill_at << " after a done record";
        }
        EXPECT_EQ(snapshot(addon.font_folder()), snapshot(whole.font_folder())) << kill_at;
    }
}

TEST(InstallAction, TheTemporariesOfAnInstallStillRunningAreLeftAlone) {
    Addon addon;
    prepare_full_addon(addon);
    test::Tree before = snapshot(addon.root());
    // The pipe lets the parent wait until the child is inside its install; a fixed delay could
    // take the snapshot too early or too late.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The byte is sent from within the first change, when temporaries are already on disk and
        // the installing process is still alive.
        addon.run_both([&](zip::Change) {
            char byte = 1;
            ::write(ready[1], &byte, 1);
            ::pause(); // stays at its first change until it is killed
            return 0;
        });
        std::_Exit(0);
    }
    char byte = 0;
    // Blocks until the child's byte arrives, so the snapshot that follows shows a paused install
    // that cannot alter the tree meanwhile.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    test::Tree staged = snapshot(addon.root());
    ServerInfo folders{addon.install().string(), addon.server().string(), ""};
    undo_abandoned_installs(folders, addon.store());
    // Removing the temporaries now would pull them away from a running install, so the tree must
    // be exactly as staged.
    EXPECT_EQ(snapshot(addon.root()), staged);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is certainly gone. The same call that left the folders
    // alone now finds an abandoned install and undoes it.
    undo_abandoned_installs(folders, addon.store());
    EXPECT_EQ(snapshot(addon.root()), before);
}

} // namespace
} // namespace vuro::installer
