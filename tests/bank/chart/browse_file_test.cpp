// The browse file: kept when usable, rebuilt from the chart when missing or unusable, never
// emptied while another process holds it; one browse record per saved account.
#include "bank/chart/browse_file.hpp"
#include "records/layouts/brwcoa.hpp"
#include "tests/bank/chart/chart_fixture.hpp"

#include <fstream>

namespace vuro::bank::chart::testing {
namespace {

namespace bw = records::brwcoa;
namespace hb = frame::host_block;
namespace st = files::status;

const std::string k_browse = "12\\BRWCOA.DAT";

// The browse row expected for an account, derived from a chart record with the same number and
// name.
std::string browse(std::string_view gl_account, std::string_view description) {
    return browse_record_of(chart_record(gl_account, description));
}

class BrowseFile : public ChartTest {};

TEST_F(BrowseFile, MissingOrUnusableFileIsRebuiltFromTheChart) {
    // Both kinds of damage must end in the same rebuilt file, so the file is removed first in each
    // round and then, in the second, replaced by plain text.
    for (const char* damage : {"missing", "not a data file"}) {
        SCOPED_TRACE(damage);
        std::filesystem::remove(work() / "12" / "BRWCOA.DAT");
        if (std::string_view(damage) != "missing")
            std::ofstream(work() / "12" / "BRWCOA.DAT") << "not a data file at all";
        // 20000000 is written first, yet 10100000 is expected as the first row.
        chart({chart_record("20000000", "Payables"), chart_record("10100000", "Operating cash")});

        EXPECT_EQ(check_browse_file(*files), st::ok);

        const std::vector<std::string> rows = records_of(k_browse, bw::k_layout);
        ASSERT_EQ(rows.size(), 2u);
        // Spelled out by hand instead of with browse(), so the layout itself is checked: name in
        // 30, number in 8, "-", then 100 blanks.
        EXPECT_EQ(rows[0], (std::string("Operating cash") + std::string(16, ' ') + "10100000-" +
                            std::string(100, ' ')));
        EXPECT_EQ(rows[1].substr(0, 39),
                  std::string("Payables") + std::string(22, ' ') + "20000000-");
        // A finished rebuild leaves no BRWCOA.NEW behind.
        EXPECT_FALSE(std::filesystem::exists(work() / "12" / "BRWCOA.NEW"));
        // Closes the chart file, because the next round's chart() writes COAFIL.DAT before it
        // replaces the handle. `files` was built on this handle and is not to be used until
        // chart() has filled it again.
        coafil.reset();
    }
}

// A file that opens but whose records no longer read is rebuilt as one that does not open.
TEST_F(BrowseFile, FileDamagedPastItsOpeningIsRebuilt) {
    // 2000 rows of 139 characters reach well past the bytes overwritten below. Numbers run from
    // 10000000 to 11999000 and include 10100000 as "Old", so the name found at the end tells which
    // file was read.
    std::vector<std::string> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(browse(records::digits_text(10000 + i, 5) + "000", "Old"));
    write_records(k_browse, bw::k_layout, many);
    {
        // Opened with in and out, so the file is not truncated and the first 16384 bytes stay as
        // written. The file therefore still opens, and the damage shows up when its records are
        // read.
        std::fstream out(work() / "12" / "BRWCOA.DAT",
                         std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(16384);
        for (int i = 0; i < 40000; ++i)
            out.put(static_cast<char>(i * 7 + 3));
    }
    chart({chart_record("10100000", "Operating cash")});
    EXPECT_EQ(check_browse_file(*files), st::ok);
    EXPECT_EQ(records_of(k_browse, bw::k_layout),
              std::vector<std::string>{browse("10100000", "Operating cash")});
}

TEST_F(BrowseFile, EmptyChartGivesAnEmptyFile) {
    chart({});
    EXPECT_EQ(check_browse_file(*files), st::ok);
    // Opened explicitly, to tell an empty file from one that was not created.
    files::File rebuilt(k_browse, files::FileSpec::of(bw::k_layout));
    EXPECT_EQ(rebuilt.open(files::OpenMode::input), st::ok);
    EXPECT_TRUE(records_of(k_browse, bw::k_layout).empty());
}

TEST_F(BrowseFile, UsableFileIsKeptAsItIs) {
    // The row is for an account the chart lacks, so a needless rebuild would drop it and fail the
    // test.
    write_records(k_browse, bw::k_layout, {browse("99999000", "Not in the chart")});
    chart({chart_record("10100000", "Operating cash")});
    EXPECT_EQ(check_browse_file(*files), st::ok);
    EXPECT_EQ(records_of(k_browse, bw::k_layout),
              std::vector<std::string>{browse("99999000", "Not in the chart")});
}

TEST_F(BrowseFile, FileHeldByAnotherProcessIsNotEmptied) {
    // The holder keeps the file open for output across the check, as a rebuild in progress
    // elsewhere would.
    files::File holder(k_browse, files::FileSpec::of(bw::k_layout));
    ASSERT_EQ(holder.open(files::OpenMode::output), st::ok);
    ASSERT_EQ(holder.write(browse("55555000", "Being written")), st::ok);
    chart({chart_record("10100000", "Operating cash")});

    // The lock is reported to the caller; it does not count as damage, which would lead to a
    // rebuild.
    EXPECT_EQ(check_browse_file(*files), st::file_locked);

    holder.close();
    EXPECT_EQ(records_of(k_browse, bw::k_layout),
              std::vector<std::string>{browse("55555000", "Being written")});
}

TEST_F(BrowseFile, SavedAccountWritesOrReplacesItsRecordAndBecomesTheDefault) {
    write_records(k_browse, bw::k_layout, {browse("10100000", "Old name")});
    chart({});
    struct Case {
        char sub_accounts;
        std::string gl_account, description, default_account;
    };
    // With sub-accounts off the default account ends in "000", while the browse record still keeps
    // the full 30000456.
    const Case cases[] = {
        {'Y', "10100123", "New name", "10100 123"},
        {'N', "30000456", "Reserves", "30000 000"},
    };
    for (const Case& c : cases) {
        set_host_flag(hb::account_suffix_flag, c.sub_accounts);
        // write_browse_record() takes the account from this shared buffer, so it is filled before
        // the call.
        coafil_record = chart_record(c.gl_account, c.description);
        write_browse_record(*files);
        EXPECT_EQ(default_account, c.default_account);
    }
    EXPECT_EQ(
        records_of(k_browse, bw::k_layout),
        (std::vector<std::string>{browse("10100000", "Old name"), browse("10100123", "New name"),
                                  browse("30000456", "Reserves")}));

    // 10100000 already has a row, so this one replaces it instead of adding a second.
    coafil_record = chart_record("10100000", "Renamed");
    write_browse_record(*files);
    EXPECT_EQ(records_of(k_browse, bw::k_layout)[0], browse("10100000", "Renamed"));
}

// A zero account or a letter in the main account sends nine blanks. A bad sub-account alone
// becomes "000", as "10100 1A3" shows. Without sub-accounts, the main account is followed by four
// blanks.
TEST(DefaultAccount, IsSentToTheControlAsTheHostShowsAccounts) {
    struct Case {
        std::string item;
        bool sub_accounts;
        std::string sent;
    } const cases[] = {
        {"00000 000", true, "         "}, {"00000 000", false, "         "},
        {"1010A 000", true, "         "}, {"10100 123", true, "10100-123"},
        {"10100 1A3", true, "10100-000"}, {"10100-123", false, "10100    "},
    };
    for (const Case& c : cases) {
        // A copy, because the function changes its argument as well as returning the text, and the
        // cases are const.
        std::string item = c.item;
        EXPECT_EQ(format_default_account(item, c.sub_accounts), c.sent) << c.item;
        EXPECT_EQ(item, c.sent) << "formatted in place";
    }
}

} // namespace
} // namespace vuro::bank::chart::testing
