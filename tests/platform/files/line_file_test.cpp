/*
 * Tests line-sequential text files with records of ten bytes: how lines are padded or cut on
 * reading, how records are trimmed on writing, and what rewriting does to the lines around. The
 * fixture puts raw bytes on disk and reads them back without the file handler, so the exact line
 * ends can be checked. The last test kills a child process during rewrites and expects the lines
 * to be whole.
 */
#include "files_support.hpp"

#include <fstream>
#include <sstream>
#include <vector>

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 10;

class LineFileTest : public FilesTest {
  protected:
    // Must be declared before file, whose initializer uses it.
    std::string path = folder.file("LINES.TXT");
    File file{path, FileSpec::line_sequential(k_length)};

    // Replaces the whole file; the temporary stream closes at the end of the statement, so the
    // bytes are written out before a test opens the file.
    void put(std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string contents() const {
        std::ostringstream out;
        out << std::ifstream(path, std::ios::binary).rdbuf();
        return out.str();
    }
    std::vector<std::string> read_all() {
        std::vector<std::string> records;
        std::string area(k_length, '#');
        while (file.read_next(area) == status::ok)
            records.push_back(area);
        return records;
    }
};

TEST_F(LineFileTest, ReadPadsLinesAndTakesBothLineEnds) {
    // The 16 characters of the second line are cut to 10 and the rest is dropped, not given as
    // another record. The empty line is a record of spaces, and the last line counts without a
    // newline.
    put("abc\r\nlonger line here\n\nlast");
    ASSERT_EQ(file.open(OpenMode::input), status::ok);
    EXPECT_EQ(read_all(),
              (std::vector<std::string>{"abc       ", "longer lin", "          ", "last      "}));
    std::string area = "untouched!";
    EXPECT_EQ(file.read_next(area), status::no_next_record);
    EXPECT_EQ(area, "untouched!");
}

TEST_F(LineFileTest, WriteDropsTrailingSpacesAndExtendEndsTheLastLine) {
    ASSERT_EQ(file.open(OpenMode::output), status::ok);
    EXPECT_EQ(file.write(std::string("first     ")), status::ok);
    // Leading spaces belong to the text and stay.
    EXPECT_EQ(file.write(std::string(" second   ")), status::ok);
    EXPECT_EQ(file.close(), status::ok);
    EXPECT_EQ(contents(), "first\n second\n");

    put("no newline");
    ASSERT_EQ(file.open(OpenMode::extend), status::ok);
    EXPECT_EQ(file.write(std::string("added     ")), status::ok);
    EXPECT_EQ(file.close(), status::ok);
    EXPECT_EQ(contents(), "no newline\nadded\n");
}

TEST_F(LineFileTest, RewriteReplacesOnlyTheLastLineRead) {
    put("one\r\ntwo\nthree\n");
    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    std::string area(k_length, ' ');
    EXPECT_EQ(file.rewrite(area), status::no_current_record);
    EXPECT_EQ(file.read_next(area), status::ok);
    EXPECT_EQ(file.read_next(area), status::ok);
    // Ten bytes take the place of three, so the lines after it must move and the next read must
    // still find "three". The rewrite uses up the current record, which is why a second one is
    // refused.
    EXPECT_EQ(file.rewrite(std::string("TWO-LONGER")), status::ok);
    EXPECT_EQ(file.rewrite(std::string("again     ")), status::no_current_record);
    EXPECT_EQ(file.read_next(area), status::ok);
    EXPECT_EQ(area, "three     ");
    EXPECT_EQ(file.write(area), status::not_open_output);
    EXPECT_EQ(file.close(), status::ok);
    EXPECT_EQ(contents(), "one\r\nTWO-LONGER\nthree\n");
}

// A process killed while it rewrites line after line leaves every line whole.
TEST_F(LineFileTest, KillDuringRewritesLosesNoLine) {
    constexpr int k_lines = 50;
    // Each line is "L1000 0000" in form: exactly ten bytes, with the round number in the last
    // four.
    std::string text;
    for (int i = 0; i < k_lines; ++i)
        text += "L" + std::to_string(1000 + i) + " 0000\n";
    put(text);
    Child child([&](Child& self) {
        for (int round = 1;; ++round) {
            File rewriter(path, FileSpec::line_sequential(k_length));
            if (rewriter.open(OpenMode::io) != status::ok)
                ::_exit(2);
            std::string area(k_length, ' ');
            while (rewriter.read_next(area) == status::ok) {
                // Adding 10000 and dropping the first digit keeps leading zeros: round 3 gives
                // 10003, then "0003".
                std::string number = std::to_string(10000 + round % 10000).substr(1);
                area.replace(6, 4, number);
                if (rewriter.rewrite(area) != status::ok)
                    ::_exit(2);
            }
            rewriter.close();
            // Three full rounds are done by now, so the kill falls in a later one, after a short
            // sleep that lets more rewrites run.
            if (round == 3)
                self.signal();
        }
    });
    ASSERT_TRUE(child.wait_for_signal());
    ::usleep(20000);
    child.kill();

    ASSERT_EQ(file.open(OpenMode::input), status::ok);
    std::vector<std::string> lines = read_all();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(k_lines));
    for (int i = 0; i < k_lines; ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.substr(0, 6), "L" + std::to_string(1000 + i) + " ") << line;
        // Lines may carry different rounds, but a cut line would be padded with spaces and fail
        // here.
        EXPECT_EQ(line.find_first_not_of("0123456789", 6), std::string::npos) << line;
    }
}

} // namespace
} // namespace vuro::files::test
