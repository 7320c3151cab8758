// sumbro end to end on community "12", where no window is needed: the start-up, the files it
// makes and the end-of-run update of the host's account record.
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/hdxact.hpp"
#include "tests/bank/database/database_fixture.hpp"
#include "tests/bank/sumbro_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vuro::bank {
namespace {

using testing::account;
using testing::BankTest;
using testing::Box;
using testing::Outcome;
using testing::SumbroRun;
namespace hx = records::hdxact;

std::string trimmed(std::string_view line) {
    return std::string(records::trimmed(line));
}

TEST_F(SumbroRun, AFirstRunMakesTheBankFilesAndEnds) {
    const Outcome outcome = run();
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(outcome.boxes.empty());
    for (const char* made : {"CSHACT.DAT", "CSHKRN.DAT", "CSHCID.DAT"})
        EXPECT_TRUE(data_file_exists(made)) << made;
    EXPECT_TRUE(stored_accounts().empty());
}

// Stations that start together on a new community make each bank file once: the one that
// loses the race to create it opens the file the other made.
TEST_F(SumbroRun, StationsStartingTogetherOnANewCommunityAllRun) {
    put_accounts({testing::account("01", "First Bank")});
    for (int round = 0; round < 4; ++round) {
        for (const char* made : {"CSHKRN.DAT", "CSHCID.DAT"})
            std::filesystem::remove(work() / "12" / made);
        for (const Outcome& station : run_together(4)) {
            EXPECT_EQ(station.exit_code, 0) << round;
            EXPECT_TRUE(station.boxes.empty()) << round << ": " << station.boxes.at(0).line_2;
        }
        for (const char* made : {"CSHKRN.DAT", "CSHCID.DAT"})
            EXPECT_TRUE(data_file_exists(made)) << made;
    }
    EXPECT_EQ(stored_codes(), std::vector<std::string>{"01"});
}

TEST_F(SumbroRun, FilesThatAreMissingOrEmpty) {
    struct Case {
        const char* id;
        const char* removed; // a file made missing
        bool empty_compfi;
        const char* box_line_2;
        bool bank_files_made; // the set-up went on after the failure
        int exit_code;
    };
    const Case cases[] = {
        {"f1 COMPFI missing: the box ends the run", "COMPFI.DAT", false,
         " File = COMPFI    Error = 35", false, 7},
        {"f3 COMPFI empty: the box, then the normal end", nullptr, true,
         " File = COMPFI    Error = 23", true, 0},
    };
    for (const Case& c : cases) {
        if (c.removed)
            std::filesystem::remove(work() / "12" / c.removed);
        if (c.empty_compfi)
            put_file(records::compfi::k_layout, "COMPFI.DAT", {});
        const Outcome outcome = run("12 ", " ", {"7"});
        ASSERT_EQ(outcome.boxes.size(), 1u) << c.id;
        EXPECT_EQ(outcome.boxes[0].title, "[SY - FILE OPERATION ERROR!]") << c.id;
        EXPECT_EQ(trimmed(outcome.boxes[0].line_2), c.box_line_2) << c.id;
        EXPECT_EQ(outcome.exit_code, c.exit_code) << c.id;
        EXPECT_EQ(data_file_exists("CSHACT.DAT"), c.bank_files_made) << c.id;
        put_community();
    }
}

TEST_F(SumbroRun, RefusalsToStartOpenNoFile) {
    set_setting("DIGSIGN", "T");
    set_setting("Install", ""); // the panel files are not found either
    Outcome outcome = run();
    EXPECT_TRUE(std::ranges::any_of(outcome.boxes, [](const Box& box) {
        return trimmed(box.line_1) == "[Error: The Install folder is not set!";
    }));
    EXPECT_FALSE(data_file_exists("CSHACT.DAT"));

    use_install_folder();
    outcome = run("1#");
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(trimmed(outcome.boxes[0].line_1), "[Error: Invalid Community Code!");
    EXPECT_FALSE(std::filesystem::exists(work() / "1#"));
    EXPECT_FALSE(data_file_exists("CSHACT.DAT"));
}

TEST_F(SumbroRun, TheEndOfTheRunUpdatesTheHostAccountRecordUnlessChangesAreDenied) {
    std::string host(hx::k_length, 'x');
    records::put_text(host, hx::operating_cash_account_main, "10100");
    records::put_text(host, hx::operating_cash_account_sub, "000");
    records::put_text(host, hx::default_bank_code, "02");
    put_file(hx::k_layout, "HDXACT.DAT", {host});
    put_accounts({account("01"), account("02", "Reserve", "10200010")});

    EXPECT_EQ(run("12 ", "Y").exit_code, 0);
    EXPECT_EQ(read_file_records(hx::k_layout, "HDXACT.DAT").at(0), host);

    EXPECT_EQ(run().exit_code, 0);
    records::put_text(host, hx::operating_cash_account_main, "10200");
    records::put_text(host, hx::operating_cash_account_sub, "010");
    EXPECT_EQ(read_file_records(hx::k_layout, "HDXACT.DAT").at(0), host);
}

class SumbroRunWithDatabases : public SumbroRun, public testing::HostDatabases {
  protected:
    SumbroRunWithDatabases() : HostDatabases(root() / "data", root() / "odbc.ini", store()) {}

    // Standard error of the last run without the panel library's line that this run shows no
    // windows.
    std::string run_errors() const {
        std::istringstream all(vuro::test::read_file(root() / "sumbro.err"));
        std::string kept;
        for (std::string line; std::getline(all, line);)
            if (line.find("cannot be shown: no windows in this run") == std::string::npos)
                kept += line + "\n";
        return kept;
    }
};

TEST_F(SumbroRunWithDatabases, ThePasswordStaysInTheSettingsAndNoDatabaseIsMade) {
    // The check database missing: the run makes none.
    Outcome outcome = run();
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(file_of(testing::k_check_db)));

    // With the check database the run connects and disconnects, silently.
    load(testing::k_check_db, "ENDORSETBL", {});
    outcome = run();
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(run_errors(), "");

    // A data path that would change the connection text reaches nothing, and says so once.
    set_setting("Path", "../x;Database=../data/MASTER/VURO025.MDB;/");
    outcome = run();
    EXPECT_EQ(outcome.exit_code, 0);
    const std::string error = run_errors();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find("cannot carry"), std::string::npos) << error;

    // Nothing the runs wrote holds the password: their output, the data files, the databases.
    std::vector<std::filesystem::path> written{root() / "sumbro.out", root() / "sumbro.err"};
    for (const std::filesystem::path& folder : {work(), data()})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && !entry.is_symlink())
                written.push_back(entry.path());
    for (const std::filesystem::path& file : written)
        EXPECT_EQ(vuro::test::read_file(file).find(password()), std::string::npos) << file;
}

} // namespace
} // namespace vuro::bank
