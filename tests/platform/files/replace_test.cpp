/*
 * Checks that replace_file puts one data file in the place of another, and that it changes neither
 * while a handle has the target open. Each test writes a target and a source with different keys,
 * so the first record read back tells which file is in place.
 */
#include "files_support.hpp"

namespace vuro::files::test {
namespace {

const FileSpec k_spec{records::Organisation::indexed, 8, {{0, 4}}};

// A failed ASSERT here only leaves this helper; the test that called it still goes on, with the
// failure recorded.
void write_file(const std::string& path, std::initializer_list<std::string_view> records) {
    File file(path, k_spec);
    ASSERT_EQ(file.open(OpenMode::output), status::ok);
    for (std::string_view r : records)
        ASSERT_EQ(file.write(r), status::ok);
    ASSERT_EQ(file.close(), status::ok);
}

std::string first_record(const std::string& path) {
    File file(path, k_spec);
    std::string record(8, ' ');
    EXPECT_EQ(file.open(OpenMode::input), status::ok);
    EXPECT_EQ(file.read_next(record), status::ok);
    return record;
}

class ReplaceTest : public FilesTest {};

TEST_F(ReplaceTest, PutsTheNewFileInPlaceAndLeavesNoCompanions) {
    const std::string target = folder.file("VENDOR.DAT"), source = folder.file("new.DAT");
    write_file(target, {"0001old "});
    write_file(source, {"0002new "});
    EXPECT_EQ(replace_file(source, target), status::ok);
    EXPECT_EQ(first_record(target), "0002new ");
    // The empty suffix stands for the source itself; the others are SQLite's write-ahead log and
    // shared memory files and the lock file.
    for (const char* suffix : {"", "-wal", "-shm", ".lck"})
        EXPECT_FALSE(std::filesystem::exists(source + suffix)) << suffix;
    // The first call used up the source, so repeating it must report a missing file and not
    // succeed a second time.
    EXPECT_EQ(replace_file(source, target), status::file_missing);
}

TEST_F(ReplaceTest, RefusedWhileTheTargetIsOpenElsewhere) {
    const std::string target = folder.file("VENDOR.DAT"), source = folder.file("new.DAT");
    write_file(target, {"0001old "});
    write_file(source, {"0002new "});
    File holder(target, k_spec);
    // A handle open only for INPUT is enough to block the replacement.
    ASSERT_EQ(holder.open(OpenMode::input), status::ok);
    EXPECT_EQ(replace_file(source, target), status::file_locked);
    ASSERT_EQ(holder.close(), status::ok);
    // A refusal must leave both sides whole: the target keeps its old record and the source is
    // still there for another attempt.
    EXPECT_EQ(first_record(target), "0001old ");
    EXPECT_TRUE(std::filesystem::exists(source));
}

} // namespace
} // namespace vuro::files::test
