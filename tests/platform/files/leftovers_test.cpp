// What a killed process leaves beside a data file: its temporary copies go when the file is
// made or rewritten again, and the companions of a deletion it cut short go with the next
// deletion; those of live processes and handles stay.
#include "files_support.hpp"

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 20;
const FileSpec k_indexed{records::Organisation::indexed, k_length, {{0, 4}}};

using vuro::test::ended_process_id;
using vuro::test::write_file;

TEST(Leftovers, TemporariesOfEndedProcessesGoWhenTheFileIsMadeOrRewritten) {
    struct Case {
        const char* id;
        const char* name;
        FileSpec spec;
        OpenMode mode;
    };
    const Case cases[] = {
        {"a line file opened to rewrite", "REQ.TXT", FileSpec::line_sequential(k_length),
         OpenMode::io},
        {"an indexed file made", "NEW.DAT", k_indexed, OpenMode::output},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempFolder folder;
        const std::string path = folder.file(c.name);
        if (c.mode == OpenMode::io)
            write_file(path, "A RECORD\n");
        const std::string dead = path + ".new" + std::to_string(ended_process_id());
        const std::string live = path + ".new" + std::to_string(::getppid());
        for (const std::string& leftover : {dead, dead + "-wal", live, path + ".newer"})
            write_file(leftover, "x");
        File file(path, c.spec);
        ASSERT_EQ(file.open(c.mode), status::ok);
        EXPECT_FALSE(std::filesystem::exists(dead));
        EXPECT_FALSE(std::filesystem::exists(dead + "-wal"));
        EXPECT_TRUE(std::filesystem::exists(live));
        EXPECT_TRUE(std::filesystem::exists(path + ".newer"));
    }
}

TEST(Leftovers, ADeletionCutShortIsFinishedByTheNextOne) {
    for (const bool in_use : {false, true}) {
        SCOPED_TRACE(in_use ? "a handle still has the file" : "no handle has it");
        TempFolder folder;
        const std::string path = folder.file("CHKRUN3031.JNL");
        File user(path, k_indexed);
        ASSERT_EQ(user.open(OpenMode::output), status::ok);
        if (!in_use) {
            ASSERT_EQ(user.close(), status::ok);
            write_file(path + "-wal", "x");
        }
        // Killed after the file itself went.
        std::filesystem::remove(path);
        EXPECT_EQ(delete_file(path), status::file_missing);
        EXPECT_EQ(std::filesystem::exists(path + ".lck"), in_use);
        if (!in_use) {
            EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
        }
    }
}

} // namespace
} // namespace vuro::files::test
