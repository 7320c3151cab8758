// sumbro end to end through the bank account window on the scripted back end, with the
// community's check and master databases below the data path.
#include "records/layouts/cshact.hpp"
#include "records/layouts/hdxact.hpp"
#include "tests/bank/database/database_fixture.hpp"
#include "tests/bank/sumbro_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using nlohmann::json;
using testing::account;
using testing::inserted_row;
using testing::k_check_db;
using testing::k_master_db;
using testing::Outcome;
using testing::without_key;
namespace ca = records::cshact;

// Opens account 01 from the list, does the steps, saves and leaves.
std::string save_account_01(const std::string& steps) {
    // The steps must each end in a newline, because "press save" is appended straight after them.
    // The script then waits for BANKBRW, so a save that is refused and keeps BANKM3 open shows up
    // as a failed step.
    return "window BANKBRW\nselect bank_list 1\nkey Enter\nwindow BANKM3\n" + steps +
           "press save\nwindow BANKBRW\nkey Esc\n";
}

// SumbroRun must stay the first base. Bases are built in the order listed, and the HostDatabases
// constructor is given root() and store(), which need a finished SumbroRun.
class StoreIdWindows : public testing::SumbroRun, public testing::HostDatabases {
  protected:
    StoreIdWindows() : HostDatabases(root() / "data", root() / "odbc.ini", store()) {
        create_databases();
        // The default bank is 09, so the box of account 01 can be unticked.
        std::string hdxact(records::hdxact::k_length, ' ');
        records::put_text(hdxact, records::hdxact::prepaid_account, "21000");
        records::put_text(hdxact, records::hdxact::default_bank_code, "09");
        put_file(records::hdxact::k_layout, "HDXACT.DAT", {hdxact});
        put_accounts({account("01", "First Bank")});
    }
    // Account 01 must exist, since the optional is dereferenced unchecked. The text is copied
    // because the record it is read from is a temporary that ends with this statement.
    std::string stored_flag() const {
        return std::string(records::get_text(*stored_account("01"), ca::store_id_flag));
    }
};

// Three runs work on the same files, each starting from what the one before it stored, so their
// order matters: insert, change, remove.
TEST_F(StoreIdWindows, TheStoreIdIsAddedChangedAndRemoved) {
    Outcome outcome =
        run_script(save_account_01("tick store_id_flag\nkey Tab\ntype store_id \"123456789\"\n"));
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    std::vector<json> saved = rows(k_check_db, "ENDORSETBL");
    ASSERT_EQ(saved.size(), 1u);
    // The first comparison goes through without_key, but saved itself keeps the whole row as read.
    // The next run is compared with that, so a change of id has to update this row and not replace
    // it with another.
    EXPECT_EQ(without_key(saved[0]),
              inserted_row("12", "Maple Grove Owners Association", "123456789", "First Bank"));
    EXPECT_EQ(stored_flag(), "Y");

    outcome = run_script(save_account_01("expect store_id \"123456789\"\ntype store_id \"555\"\n"));
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    // Only the id is edited in the expected row. Padding "555" to the column's 9 characters also
    // catches a tail of the longer "123456789" left behind.
    saved[0]["STOREID"] = testing::padded("555", 9);
    EXPECT_EQ(rows(k_check_db, "ENDORSETBL"), saved);

    outcome = run_script(save_account_01("untick store_id_flag\n"));
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
    EXPECT_EQ(stored_flag(), "N");
    EXPECT_TRUE(outcome.box_texts().empty());
}

// The id already belongs to community 44 while the run is for community 12, so the same id typed
// here is a duplicate.
TEST_F(StoreIdWindows, AStoreIdOfAnotherCommunityIsRefused) {
    load(k_check_db, "ENDORSETBL",
         {{{"ENDORSETBLKEY", 3},
           {"COMMID", "44"},
           {"STOREID", "123456789"},
           {"FRONTENDRMSG", "01"}}});
    // Both snapshots are taken before the run. The script also renames the bank, so equal accounts
    // afterwards prove that the refusal holds back the whole save and not just the id.
    const std::vector<json> before = rows(k_check_db, "ENDORSETBL");
    const std::vector<std::string> accounts = stored_accounts();
    const Outcome outcome = run_script(R"(window BANKBRW
select bank_list 1
key Enter
window BANKM3
type bank_name "Renamed Bank"
tick store_id_flag
key Tab
type store_id "123456789"
press save
box "Error: The Store ID is not Unique!" 1
window BANKM3
key Esc
window BANKBRW
key Esc
)");
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_EQ(stored_accounts(), accounts);
    EXPECT_EQ(rows(k_check_db, "ENDORSETBL"), before);
    // Tab after the tick goes to the id it shows; the refusal puts the cursor back there.
    std::string after_tab;
    // The entry after the Tab event shows where the cursor went. Writing the bound as i + 1 < size
    // keeps the look-ahead inside the transcript and also holds for an empty one, where size - 1
    // would wrap round.
    for (std::size_t i = 0; i + 1 < outcome.transcript.size(); ++i)
        if (outcome.transcript[i].contains("event") &&
            outcome.transcript[i]["event"]["key"] == "Tab")
            after_tab = outcome.transcript[i + 1]["cursor"];
    EXPECT_EQ(after_tab, "store_id");
    EXPECT_EQ(outcome.cursors_after_boxes(), std::vector<std::string>{"store_id"});
}

// Only the account number is typed, yet the name is expected to change from "Old Name" to "First
// Bank" as well: the entry takes both from the saved account. Its TBLKEY stays 1201, so the row is
// updated in place.
TEST_F(StoreIdWindows, TheMasterEntryFollowsASave) {
    load(k_master_db, "MSTBANKTBL",
         {{{"TBLKEY", 1201},
           {"FICOMMID", "12"},
           {"FICOMMBANKID", 1},
           {"FICOMMBANKACCT", "OLD"},
           {"FICOMMBANKNAME", "Old Name"}}});
    const Outcome outcome = run_script(save_account_01("type bank_account_number \"44-55-66\"\n"));
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    EXPECT_EQ(rows(k_master_db, "MSTBANKTBL"),
              (std::vector<json>{{{"TBLKEY", 1201},
                                  {"FICOMMID", "12"},
                                  {"FICOMMBANKID", 1},
                                  {"FICOMMBANKACCT", testing::padded("44-55-66", 20)},
                                  {"FICOMMBANKNAME", testing::padded("First Bank", 30)}}}));
}

TEST_F(StoreIdWindows, WithoutTheCheckDatabaseTheStoreIdFieldsAreHidden) {
    // The constructor has already made the database, so it is removed here, before the run starts.
    std::filesystem::remove(file_of(k_check_db));
    std::string with_store_id = account("01", "First Bank");
    records::put_text(with_store_id, ca::store_id_flag, "Y");
    put_accounts({with_store_id});
    const Outcome outcome = run_script(save_account_01(
        "expect hidden store_id_flag\nexpect hidden store_id\ntype bank_name \"Renamed\"\n"));
    EXPECT_TRUE(outcome.failures().empty()) << outcome.errors;
    // The flag was "Y" before the run. Saving with the field hidden must keep it and not store it
    // as unticked.
    EXPECT_EQ(stored_flag(), "Y");
    EXPECT_EQ(records::trimmed(records::get_text(*stored_account("01"), ca::bank_name)), "Renamed");
    EXPECT_FALSE(std::filesystem::exists(file_of(k_check_db)));
}

} // namespace
} // namespace vuro::bank
