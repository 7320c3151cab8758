/*
 * Checks the path from an archive's stored names to files on disk: check_member_name judges a
 * name, Archive lists and reads members, stage_archive writes them through a Staging, and commit
 * puts them in place. Archives come from the zip program or from the test writer, which can
 * declare false values. Most checks on disk compare snapshots of a temporary folder, so leftovers
 * show up as well as wrong contents. A Staging is left to go out of scope, finished or rolled
 * back, and recover_abandoned is tested on journals written by hand under the id of an ended
 * process.
 */
#include "platform/runtime/spawn.hpp"
#include "platform/zip/archive.hpp"
#include "platform/zip/journal.hpp"
#include "platform/zip/member_name.hpp"
#include "platform/zip/unpack.hpp"
#include "tests/platform/zip/zip_writer.hpp"
#include "tests/support/tree_snapshot.hpp"

#include <gtest/gtest.h>

namespace vuro::zip {
namespace {

using test::snapshot;
using test::TempFolder;
using test::ZipEntry;

struct NameCase {
    const char* id;
    std::string stored;
    std::string expected; // the path, "/" at the end for a folder, or "!" + a word of the refusal
};

TEST(MemberName, SeparatorsDotsAndRefusals) {
    // The lengths sit on both sides of each limit: 1025 bytes is one over the whole name's 1024,
    // while 256 is over the component's 255 but well below 1024, so only the component rule can
    // refuse it. The NUL case gives its length, since a string built from the bare literal would
    // end at "a".
    const NameCase cases[] = {
        {"plain", "a.txt", "a.txt"},
        {"folders", "a/b\\c.txt", "a/b/c.txt"},
        {"folder", "a/b/", "a/b/"},
        {"backslash folder", "a\\", "a/"},
        {"dots dropped", "./a/./b", "a/b"},
        {"parent", "../x", "!\"..\""},
        {"parent inside", "a\\..\\..\\x", "!\"..\""},
        {"absolute", "/x", "!absolute"},
        {"absolute backslash", "\\x", "!absolute"},
        {"drive", "C:x", "!drive"},
        {"colon", "a:b", "!drive"},
        {"empty", "", "!empty"},
        {"empty component", "a//b", "!empty component"},
        {"only dots", "./", "!no file"},
        {"nul", std::string("a\0b", 3), "!control"},
        {"tab", "a\tb", "!control"},
        {"long name", std::string(1025, 'a'), "!longer than 1024"},
        {"long component", std::string(256, 'a'), "!component"},
        {"longest component", std::string(255, 'a'), std::string(255, 'a')},
    };
    for (const NameCase& c : cases) {
        MemberName name = check_member_name(c.stored, c.stored);
        if (c.expected.front() == '!') {
            // Only a fragment of the refusal is looked for, after cutting off the "!" mark, so the
            // wording around it may change freely.
            EXPECT_NE(name.refusal.find(c.expected.substr(1)), std::string::npos)
                << c.id << ": " << name.refusal;
        } else {
            EXPECT_EQ(name.refusal, "") << c.id;
            // path() has no slash at its end and the folder flag tells the kinds apart: "a\" gives
            // the path "a" with folder set, which is compared as "a/".
            EXPECT_EQ(name.path() + (name.folder ? "/" : ""), c.expected) << c.id;
        }
    }
    // C2 85 is well-formed UTF-8 for U+0085, so this refusal has to come from the control
    // character rule and not from the encoding check. The byte FF below can occur nowhere in
    // UTF-8.
    EXPECT_NE(check_member_name("\xC2\x85", "\xC2\x85").refusal, "") << "C1 control in UTF-8";
    EXPECT_NE(check_member_name("\xFF", "\xFF").refusal, "") << "not UTF-8";
}

// Reads every file member into a map of path to bytes.
std::map<std::string, std::string> read_all(const Archive& archive) {
    std::map<std::string, std::string> out;
    for (const Member& member : archive.members()) {
        // Folders are keyed by their full name and files by their last component alone, so two
        // files of one name in different folders would run together in one entry. Taking the
        // reference before reading gives folders and empty files an entry too.
        std::string& bytes = out[member.folder ? member.name : member.components.back()];
        if (!member.folder)
            archive.read(member, [&](std::string_view piece) { bytes += piece; });
    }
    return out;
}

// Runs the zip program found on the search path inside the given folder, so stored names are
// relative to it, and waits until the archive is complete. A failed ASSERT returns from this
// helper only; the calling test still goes on.
void run_zip(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    runtime::SpawnOptions options;
    options.working_folder = folder;
    options.search_path = true;
    runtime::Spawned child = runtime::spawn("zip", arguments, options);
    ASSERT_EQ(child.error, 0);
    ASSERT_EQ(runtime::wait_for(child.pid), 0);
}

TEST(Archive, ReadsWhatZipWroteByteForByte) {
    TempFolder temp;
    std::string big;
    // 7919 leaves 15 when divided by 26, so the text steps 15 letters at a time: "a", "p", "e" and
    // so on, going through the whole alphabet before it repeats after 26 letters.
    for (std::size_t i = 0; i < 300000; ++i)
        big += static_cast<char>('a' + (i * 7919) % 26);
    test::write_file(temp.path() / "in" / "big.txt", big);
    test::write_file(temp.path() / "in" / "stored.bin", "tiny");
    test::write_file(temp.path() / "in" / "sub" / "deep.txt", "deep");
    std::filesystem::path in = temp.path() / "in";
    // With -n .bin zip stores stored.bin without compressing it, so this one archive covers both
    // the stored and the deflated way of reading. The archive goes beside the input folder, which
    // keeps it out of its own contents.
    run_zip(in, {"-q", "-r", "-n", ".bin", "../plain.zip", "."});
    run_zip(in,
            {"-q", "-r", "-fd", "../descriptors.zip", "."}); // a data descriptor after each member

    for (const char* name : {"plain.zip", "descriptors.zip"}) {
        Archive archive(temp.path() / name);
        std::map<std::string, std::string> files = read_all(archive);
        EXPECT_EQ(files["big.txt"], big) << name;
        EXPECT_EQ(files["stored.bin"], "tiny") << name;
        EXPECT_EQ(files["deep.txt"], "deep") << name;
        EXPECT_TRUE(files.count("sub/")) << name;
        // The folder entry adds nothing to the total: 300000 + 4 + 4 = 300008 bytes.
        EXPECT_EQ(archive.unpacked_size(), big.size() + 4 + 4) << name;
    }
}

// Info-ZIP as Debian builds it sets no UTF-8 flag, so flagged names come from the test writer.
TEST(Archive, NamesInCp437BecomeUtf8) {
    TempFolder temp;
    // Byte 81 is U+00FC in code page 437, which is C3 BC in UTF-8; the second member has those
    // bytes already and its flag says so, so they must not be converted again. The first literal
    // is split because "b" and "e" are hex digits and would be taken into the escape.
    test::write_zip(temp.path() / "a.zip",
                    {{.name = "\x81"
                              "ber.txt",
                      .data = "x"},
                     {.name = "\xC3\xBC.txt", .data = "y", .utf8_flag = true}});
    Archive archive(temp.path() / "a.zip");
    EXPECT_EQ(archive.members()[0].name, "\xC3\xBC"
                                         "ber.txt");
    EXPECT_EQ(archive.members()[1].name, "\xC3\xBC.txt");
}

// The archive is built from the entries and then shortened by cut bytes, which stays 0 in a case
// that leaves it out.
struct FaultCase {
    const char* id;
    std::vector<ZipEntry> entries;
    const char* reason;  // a part of the refusal
    std::size_t cut = 0; // bytes cut off the end of the archive
};

TEST(Archive, RefusesEachFaultWithItsReasonAndWritesNothing) {
    std::vector<ZipEntry> too_many(k_max_members + 1);
    // Each member gets a name of its own, so that the count is what refuses the archive and not
    // the rule against a name stored twice.
    for (std::size_t i = 0; i < too_many.size(); ++i)
        too_many[i] = {.name = "f" + std::to_string(i), .deflate = false};
    // Members of the largest size that no ratio limits, declared only.
    std::vector<ZipEntry> over_total;
    // The "<=" gives one member more than the quotient, so the declared sizes add up to more than
    // k_max_archive_size even when the division is exact. The data is one byte each, so the
    // archive itself stays small.
    for (std::uint64_t i = 0; i <= k_max_archive_size / k_ratio_floor; ++i)
        over_total.push_back({.name = "f" + std::to_string(i), .data = "x", .size = k_ratio_floor});
    // Each case should break one rule and pass those checked before it. The end record is 22 bytes
    // long, so a cut of 10 leaves only its first 12. A size of 5 GiB does not fit in 32 bits and
    // so needs the ZIP64 field. "a\.\b" becomes a/b once the separators are unified and the dot is
    // dropped, which makes it a second a/b.
    const FaultCase cases[] = {
        {"parent", {{.name = "../x", .data = "x"}}, "\"..\""},
        {"absolute", {{.name = "/x", .data = "x"}}, "absolute"},
        {"drive", {{.name = "C:x", .data = "x"}}, "drive"},
        {"parent by backslashes", {{.name = "a\\..\\..\\x", .data = "x"}}, "\"..\""},
        {"colon", {{.name = "a:b", .data = "x"}}, "drive"},
        {"nul", {{.name = std::string("a\0b", 3), .data = "x"}}, "control character"},
        {"empty component", {{.name = "a//b", .data = "x"}}, "empty component"},
        {"symbolic link",
         {{.name = "link", .data = "/etc", .deflate = false, .unix_mode = 0120777}},
         "symbolic link"},
        {"device", {{.name = "dev", .deflate = false, .unix_mode = 0060644}}, "device"},
        {"encrypted", {{.name = "a", .data = "x", .encrypted_flag = true}}, "encrypted"},
        {"method", {{.name = "a", .data = "x", .deflate = false, .method = 12}}, "method 12"},
        {"zip64 over the limit",
         {{.name = "a", .data = "x", .size = 5ull << 30, .zip64 = true}},
         "more than 256 MiB"},
        {"bad crc", {{.name = "a", .data = "hello", .crc = 1234}}, "CRC-32"},
        {"bad crc stored", {{.name = "a", .data = "hello", .deflate = false, .crc = 1}}, "CRC-32"},
        {"truncated", {{.name = "a", .data = "hello world"}}, "truncated", 10},
        {"inflates past its size",
         {{.name = "a", .data = std::string(100000, 'x'), .size = 10}},
         "more than the 10 bytes"},
        {"shorter than declared", {{.name = "a", .data = "hi", .size = 10}}, "not the 10"},
        {"member over the limit",
         {{.name = "a", .data = "x", .size = k_max_member_size + 1}},
         "more than 256 MiB"},
        {"archive over the limit", over_total, "more than 1024 MiB in all"},
        {"too many members", too_many, "more than 10000 members"},
        {"a name twice", {{.name = "a/b", .data = "1"}, {.name = "a\\.\\b", .data = "2"}}, "twice"},
        {"a file and a folder of one name",
         {{.name = "a", .data = "1"}, {.name = "a/b", .data = "2"}},
         "twice"},
        {"inflates as no add-on does",
         {{.name = "a", .data = std::string(4u << 20, '\0')}},
         "more than 200 times its compressed size"},
        {"a name in two letter cases",
         {{.name = "Prog.EXE", .data = "1"}, {.name = "PROG.exe", .data = "2"}},
         "the path Prog.EXE is stored too, which differs only in letter case"},
        {"a file and a folder in two letter cases",
         {{.name = "a", .data = "1"}, {.name = "A/b", .data = "2"}},
         "differs only in letter case"},
        {"local header disagrees",
         {{.name = "a", .data = "x", .local_name = std::string("b")}},
         "disagree"},
    };
    for (const FaultCase& c : cases) {
        TempFolder temp;
        std::string bytes = test::zip_bytes(c.entries);
        bytes.resize(bytes.size() - c.cut);
        test::write_file(temp.path() / "bad.zip", bytes);
        std::filesystem::create_directory(temp.path() / "out");
        // A fault may be found while the archive is opened or only while its data is unpacked, so
        // both steps are in the block and either may throw. Staging is destroyed before the
        // handler runs, so the check of the folder below sees what is left after its cleanup.
        try {
            Archive archive(temp.path() / "bad.zip");
            Staging staging;
            stage_archive(archive, staging, staging.destination(temp.path() / "out"));
            ADD_FAILURE() << c.id << ": accepted";
        } catch (const Error& error) {
            // The error names the archive by its file name without the folder.
            EXPECT_EQ(error.archive(), "bad.zip") << c.id;
            EXPECT_NE(error.reason().find(c.reason), std::string::npos)
                << c.id << ": " << error.what();
        }
        EXPECT_EQ(test::names_of(snapshot(temp.path() / "out")), "") << c.id;
    }
}

TEST(Archive, AcceptsADataDescriptorAndZip64WithinTheLimits) {
    TempFolder temp;
    // The writer puts zeros for the CRC and sizes into the local header of "d", and all ones for
    // the sizes of "z", so a reader that took those fields as they are would fail on both.
    test::write_zip(temp.path() / "a.zip", {{.name = "d", .data = "descr", .data_descriptor = true},
                                            {.name = "z", .data = "zip64", .zip64 = true}});
    Archive archive(temp.path() / "a.zip");
    EXPECT_EQ(read_all(archive),
              (std::map<std::string, std::string>{{"d", "descr"}, {"z", "zip64"}}));
}

TEST(Staging, PlacesOnlyOnCommitWithTheModesOfTheMembers) {
    TempFolder temp;
    test::write_zip(temp.path() / "a.zip",
                    {{.name = "bin/run", .data = "#!", .unix_mode = 0100755},
                     {.name = "doc.txt", .data = "new", .unix_mode = 0100600},
                     {.name = "empty/"}});
    test::write_file(temp.path() / "out" / "doc.txt", "old");
    Archive archive(temp.path() / "a.zip");
    {
        Staging staging;
        // Staging reads and checks the whole archive but leaves the targets alone, which is why
        // doc.txt still holds "old" on the next line.
        auto staged = stage_archive(archive, staging, staging.destination(temp.path() / "out"));
        EXPECT_EQ(test::read_file(temp.path() / "out" / "doc.txt"), "old");
        for (const StagedMember& member : staged)
            staging.commit(member.file);
        // The calls come in this order: commit for each staged member, then stand, then finish.
        staging.stand();
        staging.finish();
    }
    test::Tree tree = snapshot(temp.path() / "out");
    EXPECT_EQ(test::names_of(tree), "bin/ bin/run doc.txt empty/");
    EXPECT_EQ(tree["bin/run"].mode, 0755u);
    // The member's own mode is 0600, yet the placed file is expected with 0644, whereas bin/run
    // above has its 0755.
    EXPECT_EQ(tree["doc.txt"], (test::TreeEntry{'f', 0644, "new"}));

    // Without a commit nothing stays: no temporary, no folder made.
    test::Tree before = snapshot(temp.path());
    std::filesystem::remove_all(temp.path() / "out" / "bin");
    std::filesystem::remove_all(temp.path() / "out" / "empty");
    before = snapshot(temp.path());
    {
        // Neither "new" nor "deep" exists yet, so both levels must be gone again once the block
        // ends and the Staging is destroyed with nothing committed.
        Staging staging;
        stage_archive(archive, staging, staging.destination(temp.path() / "out" / "new" / "deep"));
    }
    EXPECT_EQ(snapshot(temp.path()), before);
}

TEST(Staging, FindsNamesAsTheProgramsDoAndPutsEverythingBackOnARollBack) {
    TempFolder temp;
    test::write_zip(temp.path() / "a.zip", {{.name = "bin/prog.exe", .data = "new"},
                                            {.name = "bin/New.txt", .data = "1"},
                                            {.name = "fresh/deep/x", .data = "x"}});
    test::write_zip(temp.path() / "b.zip", {{.name = "bin/NEW.TXT", .data = "2"}});
    // The folder and file exist in capitals while the first archive says bin/prog.exe, so a match
    // that minded letter case would make a second folder "bin" beside "BIN".
    test::write_file(temp.path() / "out" / "BIN" / "PROG.EXE", "old");
    test::Tree before = snapshot(temp.path());
    Archive first(temp.path() / "a.zip");
    Archive second(temp.path() / "b.zip");
    Staging staging;
    // Both archives are staged into the same destination of one Staging; that lets NEW.TXT of the
    // second meet New.txt of the first before either is on disk.
    std::size_t out = staging.destination(temp.path() / "out");
    auto staged = stage_archive(first, staging, out);
    auto then = stage_archive(second, staging, out);
    // The second archive's members go after the first's, and commits follow that order, so
    // BIN/New.txt is written with "1" and then replaced by "2".
    staged.insert(staged.end(), then.begin(), then.end());
    for (const StagedMember& member : staged)
        staging.commit(member.file);
    test::Tree placed = snapshot(temp.path() / "out");
    // With the names that are there, or that were staged first.
    EXPECT_EQ(placed.count("bin") + placed.count("BIN/prog.exe") + placed.count("BIN/NEW.TXT"), 0u);
    EXPECT_EQ(placed["BIN/PROG.EXE"].contents, "new");
    EXPECT_EQ(placed["fresh/deep/x"].contents, "x");
    EXPECT_EQ(placed["BIN/New.txt"].contents, "2");
    EXPECT_EQ(staging.roll_back(), std::vector<std::string>{});
    // The snapshot was taken after both archives were written, so equality means that PROG.EXE has
    // its old contents again and that New.txt and the folders under fresh are gone.
    EXPECT_EQ(snapshot(temp.path()), before);
}

TEST(Staging, ARecoveryActsOnlyOnItsOwnTemporariesBelowTheFolder) {
    TempFolder temp;
    std::filesystem::path out = temp.path() / "out";
    test::write_file(temp.path() / "outside" / "victim", "keep");
    test::write_file(out / "victim", "keep");
    std::filesystem::create_directory_symlink(temp.path() / "outside", out / "link");
    std::string pid = std::to_string(test::ended_process_id());
    // Records that point outside, through a link, or at a file that is no temporary of its own.
    test::write_file(out / (".setup-" + pid + "-1.journal"),
                     "P\t../outside/victim\nP\tlink/victim\nT\tvictim\nT\tlink/.setup-" + pid +
                         "-2.tmp\nK\tvictim\t../outside/victim\nP\tvictim\n");
    // This file has the very name a temporary of that process would have, and a T record reaches
    // it through the link. It must survive because of where it is, since its name alone would
    // pass.
    test::write_file(temp.path() / "outside" / (".setup-" + pid + "-2.tmp"), "keep");
    recover_abandoned({out});
    EXPECT_EQ(test::read_file(temp.path() / "outside" / "victim"), "keep");
    EXPECT_EQ(test::read_file(temp.path() / "outside" / (".setup-" + pid + "-2.tmp")), "keep");
    // Only the last P record names a plain path inside the folder. The K record for the same
    // target points outside, so it does not count as a kept file and there is nothing to put back.
    EXPECT_FALSE(std::filesystem::exists(out / "victim"))
        << "a target the journal placed without a kept file is removed";
}

// Journals as a kill or a cut leaves them: a replacement whose temporary is still there was not
// done, and a done record cut short, with a later record written after it, is no done record.
TEST(Staging, ARecoveryUndoesOnlyTheReplacementsThatWereDone) {
    struct Case {
        const char* id;
        const char* records; // after the kept file's and the two temporaries' records
        bool replaced;       // the staged temporary took the target's place
    };
    // The first two cases have identical records and differ only in whether the second temporary
    // still exists, so the journal alone cannot decide. In the third, "DR" must not be read as a
    // finished replacement, so the old file has to come back.
    const Case cases[] = {
        {"the replacement was not done", "P\tOK.TXT\t@2.tmp\n", false},
        {"the replacement was done", "P\tOK.TXT\t@2.tmp\n", true},
        {"a done record cut short", "P\tOK.TXT\t@2.tmp\nDR\n", true},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        std::filesystem::path out = temp.path() / "out";
        const std::string own = ".setup-" + std::to_string(test::ended_process_id()) + "-";
        // Replaces every "@" by the prefix of the ended process, so "@2.tmp" becomes ".setup-",
        // its id and "-2.tmp". The loop ends because the prefix itself holds no "@".
        auto named = [&](std::string text) {
            for (std::size_t at; (at = text.find('@')) != std::string::npos;)
                text.replace(at, 1, own);
            return text;
        };
        test::write_file(out / "OK.TXT", c.replaced ? "new" : "old");
        test::write_file(out / named("@1.tmp"), "old");
        // A replacement that was done used up its temporary, so the file is written only for the
        // case where it was not.
        if (!c.replaced)
            test::write_file(out / named("@2.tmp"), "new");
        test::write_file(out / named("@3.journal"),
                         named("T\t@1.tmp\nK\tOK.TXT\t@1.tmp\nT\t@2.tmp\n") + named(c.records));
        EXPECT_EQ(recover_abandoned({out}), std::vector<std::string>{}) << c.id;
        // The journal and both temporaries must be gone as well, whichever way the target came to
        // hold "old".
        EXPECT_EQ(test::names_of(snapshot(out)), "OK.TXT") << c.id;
        EXPECT_EQ(test::read_file(out / "OK.TXT"), "old") << c.id;
    }
}

TEST(Staging, NeverFollowsALinkOutOfTheDestination) {
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "outside");
    std::filesystem::create_directories(temp.path() / "out");
    std::filesystem::create_directory_symlink(temp.path() / "outside",
                                              temp.path() / "out" / "link");
    // The harmless member comes first, so it can already be staged when the second is refused, and
    // the final snapshot shows that it was cleaned up too.
    test::write_zip(temp.path() / "a.zip", {{.name = "ok.txt", .data = "fine"},
                                            {.name = "link/evil.txt", .data = "evil"}});
    test::Tree before = snapshot(temp.path());
    Archive archive(temp.path() / "a.zip");
    try {
        Staging staging;
        stage_archive(archive, staging, staging.destination(temp.path() / "out"));
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.member(), "link/evil.txt");
        EXPECT_NE(error.reason().find("symbolic link"), std::string::npos) << error.what();
    }
    EXPECT_EQ(snapshot(temp.path()), before);
}

} // namespace
} // namespace vuro::zip
