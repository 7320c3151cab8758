/*
 * Sets up a small folder tree with names in mixed letter case and checks that host paths, with
 * backslashes and any letter case, lead to the entries on disk. One test compares the text os_path
 * returns, the other opens a File by such a path. Relative paths resolve against the working
 * folder, which the fixture moves to the test folder and puts back.
 */
#include "files_support.hpp"

#include <fstream>

namespace vuro::files::test {
namespace {

class OsPathTest : public FilesTest {
  protected:
    // The working folder belongs to the whole process, so the old one is kept for TearDown;
    // otherwise later tests would run in this folder.
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "12" / "Sub");
        std::ofstream(folder.path() / "12" / "VENDOR.DAT");
        std::ofstream(folder.path() / "12" / "Sub" / "apopen.dat");
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override { std::filesystem::current_path(m_previous); }

  private:
    std::filesystem::path m_previous;
};

TEST_F(OsPathTest, MapsSeparatorsAndLetterCase) {
    struct Case {
        const char* id;
        std::string host;
        std::string expected;
    };
    std::string root = folder.path().string();
    // Names that exist take their spelling on disk and missing ones keep the caller's: with 12/Sub
    // present, 12\SUB\NEW.DAT gives 12/Sub/NEW.DAT. Below the missing folder 13 only the
    // separators change.
    const Case cases[] = {
        {"exact", "12\\VENDOR.DAT", "12/VENDOR.DAT"},
        {"file-case", "12\\vendor.dat", "12/VENDOR.DAT"},
        {"every-component", "12\\SUB\\APOPEN.DAT", "12/Sub/apopen.dat"},
        {"missing-kept", "12\\SUB\\NEW.DAT", "12/Sub/NEW.DAT"},
        {"below-missing", "13\\X\\Y.DAT", "13/X/Y.DAT"},
        {"folder", "12\\sub\\", "12/Sub/"},
        {"absolute", root + "\\12\\vendor.DAT", root + "/12/VENDOR.DAT"},
        {"forward", "12/Sub/APOPEN.dat", "12/Sub/apopen.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(os_path(c.host).string(), c.expected);
    }
}

TEST_F(OsPathTest, FilesOpenUnderTheHostsSpelling) {
    File lines("12\\sub\\APOPEN.DAT", FileSpec::line_sequential(10));
    EXPECT_EQ(lines.open(OpenMode::extend), status::ok);
    EXPECT_EQ(lines.write(std::string("written   ")), status::ok);
    EXPECT_EQ(lines.close(), status::ok);
    // Eight bytes are the seven letters of "written" and a one-byte line end, so the three
    // trailing spaces were not stored. Measuring the file by its real name also shows that no
    // second file was made.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "12" / "Sub" / "apopen.dat"), 8u);
}

} // namespace
} // namespace vuro::files::test
