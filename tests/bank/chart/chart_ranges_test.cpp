// The chart ranges: which kind a main account is, and when the ranges are unavailable.
#include "bank/chart/chart_ranges.hpp"
#include "records/layouts/chtrng.hpp"
#include "tests/bank/chart/chart_fixture.hpp"

namespace vuro::bank::chart::testing {
namespace {

namespace ct = records::chtrng;

// Class entries 1-7 and the first two expense entries.
std::string ranges_record() {
    // Class entries are ten bytes each from 0, so the seventh ends at 69. The expense entries
    // begin at 95 and lie 35 bytes apart, which puts the second at 130. Equity is spread over
    // entries 3, 4, 6 and 7, with income between them as entry 5.
    std::string record(ct::k_length, ' ');
    const char* classes[] = {"1000019999", "2000029999", "3000031999", "3200032999",
                             "4000049999", "3300034999", "3500039999"};
    for (std::size_t i = 0; i < 7; ++i)
        record.replace(i * 10, 10, classes[i]);
    record.replace(95, 10, "5000059999");
    record.replace(130, 10, "7000079999");
    return record;
}

TEST(ChartRanges, ClassifyMainAccounts) {
    const std::string record = ranges_record();
    // Both ends of a range belong to it, as 10000 and 19999 show. 60000 falls between the two
    // expense entries and 09999 below the first class, so both get a blank, as does a number made
    // of letters.
    struct Case {
        const char* main_account;
        char code;
    } const cases[] = {
        {"10000", 'A'}, {"19999", 'A'}, {"25000", 'L'}, {"31000", 'E'}, {"32500", 'E'},
        {"45000", 'I'}, {"34000", 'E'}, {"39999", 'E'}, {"50000", 'X'}, {"75000", 'X'},
        {"60000", ' '}, {"09999", ' '}, {"ABCDE", ' '},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classify_by_chart_ranges(record, c.main_account), c.code) << c.main_account;
}

class ChartRangesFile : public ChartTest {};

TEST_F(ChartRangesFile, LoadedWhenRecordOneIsThere) {
    write_records("12\\CHTRNG.DAT", ct::k_layout, {ranges_record()});
    ChartRanges ranges;
    ranges.load(frame, frame::FolderItem{"12\\"});
    // Stops the test here if the load failed, since the record is only worth comparing when the
    // ranges are available.
    ASSERT_TRUE(ranges.available());
    EXPECT_EQ(ranges.record(), ranges_record());
    ranges.close(frame);
    EXPECT_FALSE(ranges.available());
}

// Two ways to have no ranges: first no file at all, then a file without its record 1. Neither may
// bother the user with a box.
TEST_F(ChartRangesFile, MissingFileOrRecordLeavesThemUnavailableWithoutABox) {
    ChartRanges ranges;
    ranges.load(frame, frame::FolderItem{"12\\"});
    EXPECT_FALSE(ranges.available());
    EXPECT_FALSE(frame.missing_file_allowed) << "a missing file is allowed only for this open";

    // The file now exists but is empty, so the open succeeds and it is the read of record 1 that
    // finds nothing.
    write_records("12\\CHTRNG.DAT", ct::k_layout, {});
    ranges.load(frame, frame::FolderItem{"12\\"});
    EXPECT_FALSE(ranges.available());
    EXPECT_TRUE(boxes().empty());
    // The file was closed again: it can be replaced.
    EXPECT_EQ(files::delete_file("12\\CHTRNG.DAT"), files::status::ok);
}

} // namespace
} // namespace vuro::bank::chart::testing
