// The work file keeps one record per page, whatever bytes the page holds.
#include "tests/checks/run/check_run_fixture.hpp"

#include "checks/run/printing/work_file.hpp"
#include "frame/fixed_text.hpp"

#include <filesystem>

namespace vuro::checks::testing {
namespace {

class WorkFilePages : public CheckRunTest {};

TEST_F(WorkFilePages, LineBreaksInAPageBecomeSpaces) {
    const std::filesystem::path folder = root() / "pages";
    std::filesystem::create_directories(folder);
    WorkFile pages;
    ASSERT_TRUE(pages.create(folder.string() + "/", "12000000"));
    // Each line break byte becomes one space, so the pair after NAME gives two and the last one
    // leaves a space at the end. The page keeps its length, and what follows keeps its column.
    ASSERT_EQ(pages.write_page("PAYEE\nNAME\r\nEND\r"), files::status::ok);
    ASSERT_EQ(pages.write_page("NEXT PAGE"), files::status::ok);
    pages.close();

    // The file is closed after writing and opened again for input, so reading starts at the first
    // page. After two pages the third read must report the end.
    ASSERT_TRUE(pages.open_input());
    std::string record;
    ASSERT_EQ(pages.read_page(record), files::status::ok);
    EXPECT_EQ(record, frame::fixed_text("PAYEE NAME  END ", k_page_record_length));
    ASSERT_EQ(pages.read_page(record), files::status::ok);
    EXPECT_EQ(record, frame::fixed_text("NEXT PAGE", k_page_record_length));
    EXPECT_EQ(pages.read_page(record), files::status::end_of_file);
}

} // namespace
} // namespace vuro::checks::testing
