/*
 * Checks relative files, whose records are found by number rather than by key. Each test first
 * builds a file through OUTPUT, closes it and opens it again in another mode, all on the fixture's
 * single handle. Positioning with start_relative followed by read_all shows which numbers hold a
 * record and in what order they come.
 */
#include "files_support.hpp"

#include <vector>

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 12;
const FileSpec k_spec{records::Organisation::relative, k_length, {}};

std::string rec(std::string_view text) {
    return record_of(k_length, {{0, text}});
}

class RelativeTest : public FilesTest {
  protected:
    // Base class members are built first, so folder can be used in this initialiser. The file
    // itself does not exist until a test opens it for OUTPUT.
    File file{folder.file("REL.DAT"), k_spec};

    // Reads from the current position, so callers set it with start_relative first. Any
    // unsuccessful status ends the loop, an error as well as the end of the file, and the
    // comparison with the expected list has to reveal the difference. Each text is cut at its
    // first space, which drops the padding.
    std::vector<std::string> read_all(bool next = true) {
        std::vector<std::string> texts;
        std::string area(k_length, ' ');
        while ((next ? file.read_next(area) : file.read_previous(area)).successful())
            texts.push_back(area.substr(0, area.find(' ')));
        return texts;
    }
};

TEST_F(RelativeTest, RecordNumbersFromOneWithGaps) {
    ASSERT_EQ(file.open(OpenMode::output), status::ok);
    for (const char* text : {"one", "two", "three"})
        EXPECT_EQ(file.write(rec(text)), status::ok);
    EXPECT_EQ(file.last_record_number(), 3u);
    // An explicit number may lie past the end: after 3 this fills 7 and leaves 4 to 6 without
    // records. A number already filled, such as 2 below, is refused and not overwritten.
    EXPECT_EQ(file.write(rec("seven"), 7), status::ok);
    EXPECT_EQ(file.write(rec("again"), 2), status::duplicate_key);
    EXPECT_EQ(file.close(), status::ok);

    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    // A failed read must leave the caller's area as it was, both for a gap (5) and for 0, which is
    // below the first valid number.
    std::string area = rec("untouched");
    EXPECT_EQ(file.read_relative(5, area), status::not_found);
    EXPECT_EQ(file.read_relative(0, area), status::not_found);
    EXPECT_EQ(area, rec("untouched"));
    EXPECT_EQ(file.read_relative(7, area), status::ok);
    EXPECT_EQ(area, rec("seven"));
    EXPECT_EQ(file.last_record_number(), 7u);
    EXPECT_EQ(file.start_relative(StartOp::not_less, 1), status::ok);
    EXPECT_EQ(read_all(), (std::vector<std::string>{"one", "two", "three", "seven"}));
    EXPECT_EQ(file.start_relative(StartOp::greater, 3), status::ok);
    EXPECT_EQ(read_all(), (std::vector<std::string>{"seven"}));
    // The nearest record below 7 is 3, since 4 to 6 are empty, and reading backwards starts with
    // that record itself.
    EXPECT_EQ(file.start_relative(StartOp::less, 7), status::ok);
    EXPECT_EQ(read_all(false), (std::vector<std::string>{"three", "two", "one"}));
    EXPECT_EQ(file.start_relative(StartOp::equal, 5), status::not_found);
}

TEST_F(RelativeTest, RewriteAndDeleteTheRecordReadOrNamed) {
    ASSERT_EQ(file.open(OpenMode::output), status::ok);
    for (const char* text : {"one", "two", "three"})
        EXPECT_EQ(file.write(rec(text)), status::ok);
    EXPECT_EQ(file.close(), status::ok);
    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    // Without a number, a rewrite applies to the record last read, and nothing has been read since
    // this OPEN. The same call succeeds below once record 2 was read.
    EXPECT_EQ(file.rewrite(rec("none")), status::no_current_record);
    std::string area(k_length, ' ');
    EXPECT_EQ(file.read_relative(2, area), status::ok);
    EXPECT_EQ(file.rewrite(rec("TWO")), status::ok);
    EXPECT_EQ(file.rewrite(rec("nine"), 9), status::not_found);
    // A relative record is deleted by number alone, so the record area can be empty. The second
    // attempt finds the gap that the first one left.
    EXPECT_EQ(file.erase({}, 1), status::ok);
    EXPECT_EQ(file.erase({}, 1), status::not_found);
    EXPECT_EQ(file.start_relative(StartOp::not_less, 1), status::ok);
    EXPECT_EQ(read_all(), (std::vector<std::string>{"TWO", "three"}));
    EXPECT_EQ(file.close(), status::ok);

    // EXTEND goes on after the highest number in use: records 2 and 3 remain, so the new one
    // becomes 4 and does not fill the gap at 1.
    ASSERT_EQ(file.open(OpenMode::extend), status::ok);
    EXPECT_EQ(file.write(rec("four")), status::ok);
    EXPECT_EQ(file.last_record_number(), 4u);
}

} // namespace
} // namespace vuro::files::test
