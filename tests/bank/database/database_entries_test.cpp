// The store-id and master entries against real SQLite databases through unixODBC's SQLite 3
// driver and the data source of the fixture's odbc.ini.
#include "bank/database/database_entries.hpp"
#include "frame/messages.hpp"
#include "tests/bank/database/database_fixture.hpp"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace vuro::bank::testing {
namespace {

using database::BankKey;
using database::Change;
using database::DatabaseEntries;
using database::MasterEntry;
using database::StoreIdRow;
using database::Uniqueness;
using nlohmann::json;
using testing::padded;

// Checks connecting, reading, saving and removing store ids in the check database, and updating
// bank entries in the master database. A test creates or loads the tables, connects, calls the
// entries, then reads the rows back through a path of its own, so that only what was really
// written counts. Results show in three places that are checked together: the returned code, the
// store id kept on file in the object, and the message boxes, which add up over a test. A second
// SQLite connection plays the other station, holding locks, adding rows or counting updates.
const std::string k_community_name = "Lakeside Village Association  ";
// Filled with blanks to 30 characters, the width at which the name is stored in the master table.
const std::string k_bank_name = frame::fixed_text("First Lakeside Bank", 30);

// Texts go in exactly as given, so a test decides for each row whether it is padded. COMMNAME is a
// fixed text that differs from the names used in saves, which exposes an update that touches more
// than STOREID.
json endorse_row(int key, const std::string& community, const std::string& bank_code,
                 const std::string& store_id) {
    return {{"ENDORSETBLKEY", key},
            {"COMMID", community},
            {"COMMNAME", "Other"},
            {"STOREID", store_id},
            {"FRONTENDRMSG", bank_code},
            {"BACKENDRMSG", bank_code + " - Other"},
            {"PRINTDATE", 0}};
}

// The bank id is a number here, while BankKey carries the code as text: code "02" has to find id
// 2.
json master_row(int key, const std::string& community, int bank_id, const std::string& account,
                const std::string& name) {
    return {{"TBLKEY", key},
            {"FICOMMID", community},
            {"FICOMMBANKID", bank_id},
            {"FICOMMBANKACCT", account},
            {"FICOMMBANKNAME", name}};
}

// The rows of a table, read as another program would.
int count_of(const std::filesystem::path& file, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* count = nullptr;
    // The table name is joined into the text because SQL cannot bind a name as a parameter.
    sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &count, nullptr);
    // COUNT(*) gives exactly one row, even for an empty table, so one step is enough.
    sqlite3_step(count);
    const int rows = sqlite3_column_int(count, 0);
    // The statement goes first: sqlite3_close refuses to close a connection that still has a
    // statement open.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

class DatabaseEntriesTest : public DatabaseFixture {
  protected:
    DatabaseEntriesTest() : m_frame(make_frame(frame::k_bank_setup)), m_entries(m_frame) {}

    DatabaseEntries& entries() { return m_entries; }
    frame::Frame& the_frame() { return m_frame; }

    StoreIdRow row_of(std::string_view store_id, std::string_view bank_code = "01") {
        return StoreIdRow{BankKey{"101", bank_code}, k_community_name, k_bank_name, store_id};
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const frame::testing::SeenBox& box : boxes())
            texts.push_back(box.line_1);
        return texts;
    }
    // Passes the expected text through the frame's own line function, so that it compares equal to
    // the line a box was shown with.
    static std::string box_of(std::string_view message) { return frame::box_line(message); }

  private:
    // Must stay declared before m_entries, which is constructed from it: members are built in the
    // order of their declaration.
    frame::Frame m_frame;
    DatabaseEntries m_entries;
};

TEST_F(DatabaseEntriesTest, ConnectsOnlyToAnExistingFileOfTheDataSource) {
    struct Case {
        const char* id;
        bool create;
        std::string path; // the setting "Path"; empty keeps the fixture's
        char connected;
    };
    const std::string blank_folder = (work().parent_path() / "two words").string() + "/";
    const std::vector<Case> cases{
        {"c1 file present", true, "", '1'},
        {"c2 file missing", false, "", '0'},
        {"c3 data path with a blank", true, blank_folder, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both possible folders go before each case, so that a database left by an earlier case
        // cannot be found by the next.
        std::filesystem::remove_all(data() / "MASTER");
        std::filesystem::remove_all(blank_folder);
        set_setting("Path", c.path.empty() ? data().string() + "/" : c.path);
        if (c.create) {
            std::string base = c.path.empty() ? data().string() + "/" : c.path;
            std::filesystem::create_directories(base + "MASTER");
            // An empty stream loads no rows, but the database file is created, and the file is
            // what the connection looks for.
            std::istringstream none;
            hostdata::load_table(base + k_check_db, "ENDORSETBL", none);
        }
        // A new object for each case, because the flag must start as a blank. It is ' ' before the
        // first attempt, '1' when connected, and '0' after a failed attempt or a disconnect.
        DatabaseEntries fresh(the_frame());
        EXPECT_EQ(fresh.check_db_connected(), ' ');
        fresh.connect_check_database();
        EXPECT_EQ(fresh.check_db_connected(), c.connected);
        // SQLite by default creates a missing file when it opens one, so the failed attempt must
        // also have left no file behind.
        if (!c.create) {
            EXPECT_FALSE(std::filesystem::exists(file_of(k_check_db)));
        }
        fresh.disconnect_database();
        EXPECT_EQ(fresh.check_db_connected(), '0');
    }
    // A missing database is no error for the user: case c2 fails without a box.
    EXPECT_TRUE(boxes().empty());
}

// In a fresh process of its own: the driver manager keeps the odbc.ini it read first.
TEST_F(DatabaseEntriesTest, UndefinedDataSourceConnectsNothing) {
    // In this style the child runs the test program anew and enters this test from its start, so
    // no earlier test has connected in that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    create_databases();
    vuro::test::write_file(odbc_ini(), "[ELSEWHERE]\nDriver=SQLite3\n");
    // The child's state is lost when it ends, so its exit code carries both results: 0 only when
    // nothing is connected and no box was shown.
    EXPECT_EXIT(
        {
            entries().connect_check_database();
            std::exit(entries().check_db_connected() == '0' && boxes().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DatabaseEntriesTest, DataPathThatWouldChangeTheConnectionTextReachesNothing) {
    // A folder whose name would add a Database attribute pointing at another file.
    create_databases();
    // Relative to the working folder, so that the whole path fits the 50 characters.
    const std::string folder = "../x;Database=../data/MASTER/VUROCHK.MDB;}";
    std::filesystem::create_directories(folder + "/MASTER");
    std::istringstream none;
    // A real database lies in the oddly named folder, so a missing file cannot be the reason for
    // the refusal.
    hostdata::load_table(folder + "/" + k_check_db, "ENDORSETBL", none);
    set_setting("Path", folder + "/");
    ::testing::internal::CaptureStderr();
    entries().connect_check_database();
    std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(entries().check_db_connected(), '0');
    EXPECT_THAT(error, ::testing::HasSubstr("cannot carry"));
    // One line feed means one complete message, not a second one from the driver as well.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr(password())));
}

TEST_F(DatabaseEntriesTest, PasswordThatWouldChangeTheConnectionTextIsNamedNeverShown) {
    create_databases();
    struct Case {
        const char* id;
        std::string password;
        char connected;
    };
    // The first three cases each hold one character with a meaning in a connection text. The
    // fourth shows that an ordinary password of similar length still connects.
    const std::vector<Case> cases{
        {"p1 semicolon", "ab;cd", '0'},
        {"p2 opening brace", "{abcd", '0'},
        {"p3 closing brace", "ab}cd", '0'},
        {"p4 letters and digits", "quil42", '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set before the new object is made, so that each case starts with its own password and no
        // earlier connection.
        set_setting("DATABASE_PASSWORD", c.password);
        DatabaseEntries fresh(the_frame());
        ::testing::internal::CaptureStderr();
        fresh.connect_check_database();
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(fresh.check_db_connected(), c.connected);
        if (c.connected == '1') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error, "sumbro: MASTER\\VUROCHK.MDB is not reached: the setting "
                             "\"DATABASE_PASSWORD\" holds a character (; { } =) that an ODBC "
                             "connection text cannot carry\n");
        }
        EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr(c.password)));
    }
    EXPECT_TRUE(boxes().empty());
}

// Rows as the host's other programs write them (text padded to the column's width) and rows
// that an earlier build wrote without the padding.
TEST_F(DatabaseEntriesTest, PaddedAndUnpaddedRowsAreFoundUpdatedAndCounted) {
    create_databases();
    // Row 7 is held as "13" and "4242", while the program asks for "13 " and expects "4242     ".
    // Rows 5 and 6 have both texts at full width.
    load(k_check_db, "ENDORSETBL",
         {endorse_row(5, "12 ", "02", "12345    "), endorse_row(6, "44 ", "01", "77777    "),
          endorse_row(7, "13", "01", "4242")});
    load(k_master_db, "MSTBANKTBL", {master_row(8, "12 ", 2, "OLD", "Old Bank")});
    entries().connect_check_database();

    struct Read {
        const char* id;
        BankKey key;
        const char* store_id;
    };
    // Community 12 has a row for bank 02 only, so r3 must give nine blanks and not the id left by
    // the read before it.
    for (const Read& r : {Read{"r1 padded row", {"12 ", "02"}, "12345    "},
                          Read{"r2 unpadded row", {"13 ", "01"}, "4242     "},
                          Read{"r3 no row", {"12 ", "01"}, "         "}}) {
        entries().read_store_id(r.key);
        EXPECT_EQ(entries().store_id_on_file(), r.store_id) << r.id;
    }
    for (const char* held : {"77777    ", "4242     ", "12345    "})
        EXPECT_EQ(entries().check_store_id_unique(held), Uniqueness::taken) << held;

    // A store id another community holds padded is refused inside the save as well.
    EXPECT_EQ(entries().save_store_id(StoreIdRow{BankKey{"12 ", "02"}, "N", "B", "77777    "}),
              Change::not_unique);
    EXPECT_EQ(entries().save_store_id(StoreIdRow{BankKey{"12 ", "02"}, "N", "B", "54321    "}),
              Change::committed);
    EXPECT_EQ(entries().remove_store_id({"13 ", "01"}), Change::committed);
    // Row 5 keeps "Other" and its bank texts although the save passed other names: an existing row
    // gets a new STOREID and nothing else. Row 7 is gone, found by its padded key.
    std::vector<json> expected{endorse_row(5, "12 ", "02", "54321    "),
                               endorse_row(6, "44 ", "01", "77777    ")};
    EXPECT_EQ(rows(k_check_db, "ENDORSETBL"), expected);

    entries().update_master_bank_entry(MasterEntry{BankKey{"12 ", "02"}, "9-9", "New Bank"});
    EXPECT_EQ(
        rows(k_master_db, "MSTBANKTBL"),
        std::vector<json>{master_row(8, "12 ", 2, padded("9-9", 20), padded("New Bank", 30))});
    // Three boxes come from the three checks in the loop and the fourth from the refused save.
    // Both calls report a duplicate themselves.
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{box_of("Error: The Store ID is not Unique!"),
                                        box_of("Error: The Store ID is not Unique!"),
                                        box_of("Error: The Store ID is not Unique!"),
                                        box_of("Error: The Store ID is not Unique!")}));
}

// Record text is Windows-1252; the databases hold UTF-8 for every reader.
TEST_F(DatabaseEntriesTest, NamesOutsideAsciiAreStoredAsUtf8AndReadBack) {
    create_databases();
    const std::string community_name = "R\xE9sidence Ch\xE2teau"; // Windows-1252
    // The literal is split because a hex escape takes in every hex digit that follows, and the "d"
    // of "dit" is one.
    const std::string bank_name = "Cr\xE9"
                                  "dit \x80pargne"; // with a euro sign
    const std::string community_utf8 = "R\u00E9sidence Ch\u00E2teau";
    const std::string bank_utf8 = "Cr\u00E9dit \u20ACpargne";
    load(k_master_db, "MSTBANKTBL", {master_row(31, "101", 1, "1", "Old")});
    entries().connect_check_database();

    ASSERT_EQ(
        entries().save_store_id(StoreIdRow{BankKey{"101", "01"}, community_name, bank_name, "123"}),
        Change::committed);
    std::vector<json> saved = rows(k_check_db, "ENDORSETBL");
    ASSERT_EQ(saved.size(), 1u);
    // The width counts characters, not UTF-8 bytes: 17 characters and 13 blanks make 30, though
    // the name alone takes 19 bytes in UTF-8.
    EXPECT_EQ(saved[0]["COMMNAME"], community_utf8 + std::string(13, ' '));
    // The prefix "01 - " has 5 characters and the name 14, so 21 blanks fill the 40.
    EXPECT_EQ(saved[0]["BACKENDRMSG"], "01 - " + bank_utf8 + std::string(21, ' '));

    OtherStation counter(file_of(k_master_db));
    // The trigger adds a row for each updated row, even when the new values equal the old ones. It
    // can therefore show a needless write that the table's contents would hide.
    counter.run("CREATE TABLE UPDATES (N INTEGER); CREATE TRIGGER COUNT_UPDATES AFTER UPDATE ON "
                "MSTBANKTBL BEGIN INSERT INTO UPDATES VALUES (1); END");
    const MasterEntry entry{BankKey{"101", "01"}, "1", bank_name};
    entries().update_master_bank_entry(entry);
    EXPECT_EQ(rows(k_master_db, "MSTBANKTBL"),
              std::vector<json>{
                  master_row(31, "101", 1, padded("1", 20), bank_utf8 + std::string(16, ' '))});
    // Read back, the same name is no change.
    entries().update_master_bank_entry(entry);
    // Still 1 after two calls: the stored UTF-8 name was compared as equal to the Windows-1252
    // name, and no second update ran.
    EXPECT_EQ(count_of(file_of(k_master_db), "UPDATES"), 1);

    // A store id that another program wrote in UTF-8 comes back as record bytes, and one
    // with a character that Windows-1252 cannot hold is refused, not cut.
    struct Read {
        const char* id;
        std::string stored;
        std::string on_file;
        std::size_t boxes;
    };
    // In e1 three characters become the three bytes Z, E9 and 80, followed by six blanks to make
    // nine. In e2 the whole id reads as blank and one box appears.
    for (const Read& r : {Read{"e1 euro and accent", "Z\u00E9\u20AC", "Z\xE9\x80      ", 0},
                          Read{"e2 a with macron", "Z\u0101", "         ", 1}}) {
        SCOPED_TRACE(r.id);
        // The update needs no condition because the table holds a single row. The temporary
        // connection closes at the end of the statement, before the read.
        OtherStation(file_of(k_check_db)).run("UPDATE ENDORSETBL SET STOREID = '" + r.stored + "'");
        // Boxes from the earlier steps stay in the list, so each case counts only what it adds.
        const std::size_t before = boxes().size();
        entries().read_store_id({"101", "01"});
        EXPECT_EQ(entries().store_id_on_file(), r.on_file);
        EXPECT_EQ(boxes().size() - before, r.boxes);
    }
    EXPECT_EQ(box_texts().back(), box_of("Error: The database entry could not be read!"));
}

TEST_F(DatabaseEntriesTest, StoreIdIsInsertedUpdatedAndRemoved) {
    create_databases();
    entries().connect_check_database();
    ASSERT_TRUE(entries().check_connected());

    entries().read_store_id({"101", "01"});
    EXPECT_EQ(entries().store_id_on_file(), "         ");
    EXPECT_EQ(entries().check_store_id_unique("123456789"), Uniqueness::unique);
    EXPECT_EQ(entries().save_store_id(row_of("123456789")), Change::committed);
    // The save itself puts the new id on file; no read lies between.
    EXPECT_EQ(entries().store_id_on_file(), "123456789");

    // Committed: another connection sees the row as the host expects it.
    std::vector<json> saved = rows(k_check_db, "ENDORSETBL");
    ASSERT_EQ(saved.size(), 1u);
    // The key is left out because the database assigns it on insert.
    EXPECT_EQ(without_key(saved[0]), inserted_row("101", "Lakeside Village Association",
                                                  "123456789", "First Lakeside Bank"));

    // A second save with another id (and another bank name) changes STOREID only.
    EXPECT_EQ(
        entries().save_store_id(StoreIdRow{BankKey{"101", "01"}, "Renamed", "Renamed", "98765"}),
        Change::committed);
    std::vector<json> updated = rows(k_check_db, "ENDORSETBL");
    ASSERT_EQ(updated.size(), 1u);
    // Only STOREID is changed in the expected row. As the key is compared too, a save that deleted
    // and inserted the row again would fail here.
    saved[0]["STOREID"] = padded("98765", 9);
    EXPECT_EQ(updated[0], saved[0]);
    // Cleared first, so that the id seen after the next read must come from the database and not
    // from the save.
    entries().clear_store_id_on_file();
    entries().read_store_id({"101", "01"});
    EXPECT_EQ(entries().store_id_on_file(), "98765    ");

    // Another bank code of the community has no row.
    entries().read_store_id({"101", "02"});
    EXPECT_EQ(entries().store_id_on_file(), "         ");

    EXPECT_EQ(entries().remove_store_id({"101", "01"}), Change::committed);
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
    EXPECT_EQ(entries().store_id_on_file(), "         ");
    // Removing a row that is no longer there counts as committed, without a message.
    EXPECT_EQ(entries().remove_store_id({"101", "01"}), Change::committed);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DatabaseEntriesTest, BlankStoreIdRemovesTheRowAndInsertsNone) {
    create_databases();
    load(k_check_db, "ENDORSETBL", {endorse_row(4, "101", "01", "555")});
    entries().connect_check_database();
    entries().read_store_id({"101", "01"});
    EXPECT_EQ(entries().save_store_id(row_of("         ")), Change::committed);
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
    // The same blank id is saved again with no row left, which must succeed without inserting an
    // empty entry.
    EXPECT_EQ(entries().save_store_id(row_of("         ")), Change::committed);
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
}

TEST_F(DatabaseEntriesTest, StoreIdHeldByAnotherRowIsRefused) {
    create_databases();
    // Row 7 belongs to another community, yet blocks the id for 101: a store id is unique over the
    // whole table, not within a community.
    const std::vector<json> before{endorse_row(7, "102", "01", "123456789"),
                                   endorse_row(8, "101", "01", "111")};
    load(k_check_db, "ENDORSETBL", before);
    entries().connect_check_database();
    entries().read_store_id({"101", "01"});
    EXPECT_EQ(entries().check_store_id_unique("123456789"), Uniqueness::taken);
    // The save's own check inside its transaction refuses it as well.
    EXPECT_EQ(entries().save_store_id(row_of("123456789")), Change::not_unique);
    EXPECT_EQ(rows(k_check_db, "ENDORSETBL"), before);
    // The refused save leaves the id on file at what was read before, filled from "111" to nine
    // characters.
    EXPECT_EQ(entries().store_id_on_file(), "111      ");
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{box_of("Error: The Store ID is not Unique!"),
                                        box_of("Error: The Store ID is not Unique!")}));
}

TEST_F(DatabaseEntriesTest, IdTakenBetweenTheCheckAndTheSaveIsRefused) {
    create_databases();
    entries().connect_check_database();
    EXPECT_EQ(entries().check_store_id_unique("424242424"), Uniqueness::unique);
    // Inserted after the successful check, so only the save's own test within its transaction can
    // still notice the duplicate.
    OtherStation(file_of(k_check_db))
        .run("INSERT INTO ENDORSETBL (COMMID, STOREID, FRONTENDRMSG) VALUES ('102', '424242424', "
             "'01')");
    EXPECT_EQ(entries().save_store_id(row_of("424242424")), Change::not_unique);
    std::vector<json> after = rows(k_check_db, "ENDORSETBL");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["COMMID"], "102");
    EXPECT_EQ(entries().store_id_on_file(), "         ");
}

TEST_F(DatabaseEntriesTest, RacingStationsLeaveOneRowForOneStoreId) {
    create_databases();
    constexpr int k_rounds = 4;
    for (int round = 0; round < k_rounds; ++round) {
        const std::string store_id = "77" + std::to_string(1000 + round);
        std::atomic<int> committed = 0;
        std::atomic<int> not_unique = 0;
        // Each thread builds its own frame and entries, and so its own connection, as two programs
        // would. Results go through atomic counters because both threads add to them.
        auto station = [&](std::string community) {
            frame::Frame own = make_frame(frame::k_bank_setup);
            DatabaseEntries station_entries(own);
            station_entries.connect_check_database();
            Change change = station_entries.save_store_id(
                StoreIdRow{BankKey{community, "01"}, "Name", "Bank", store_id});
            committed += change == Change::committed;
            not_unique += change == Change::not_unique;
        };
        std::thread a(station, "201");
        std::thread b(station, "202");
        // Both threads must have ended before the counters and the table are read, and before the
        // locals they refer to go away.
        a.join();
        b.join();
        EXPECT_EQ(committed, 1) << store_id;
        // The loser must be told that the id is taken. A station that gave up waiting for the lock
        // would return failed and break this count.
        EXPECT_EQ(not_unique, 1) << store_id;
        int holders = 0;
        for (const json& row : rows(k_check_db, "ENDORSETBL"))
            holders += row["STOREID"] == padded(store_id, 9);
        EXPECT_EQ(holders, 1) << store_id;
        // Empties the table for the next round. With the winner's row left in place, its next save
        // would update that row instead of racing to insert one.
        load(k_check_db, "ENDORSETBL", {});
    }
}

TEST_F(DatabaseEntriesTest, LockedCheckDatabaseFailsWithAMessageAndWritesNothing) {
    create_databases();
    entries().connect_check_database();
    {
        OtherStation holder(file_of(k_check_db));
        // An exclusive transaction keeps out readers as well as writers, so the check fails just
        // like the save.
        holder.run("BEGIN EXCLUSIVE");
        EXPECT_EQ(entries().save_store_id(row_of("123456789")), Change::failed);
        EXPECT_EQ(entries().check_store_id_unique("123456789"), Uniqueness::failed);
        // Releases the lock before the rows are read back below.
        holder.run("ROLLBACK");
    }
    EXPECT_TRUE(rows(k_check_db, "ENDORSETBL").empty());
    EXPECT_EQ(entries().store_id_on_file(), "         ");
    // The failed check shows the same text as the failed save, so two equal boxes are expected.
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{box_of("Error: The database entry could not be saved!"),
                                        box_of("Error: The database entry could not be saved!")}));
    // The connection works on once the other station let go.
    EXPECT_TRUE(entries().check_connected());
    EXPECT_EQ(entries().save_store_id(row_of("123456789")), Change::committed);
}

TEST_F(DatabaseEntriesTest, MasterEntryFollowsTheStoredAccount) {
    struct Case {
        const char* id;
        std::vector<json> before;
        std::string account, name;
        std::vector<json> after;
        int updates;
    };
    // Code "01" has to match bank id 1 of community 101 only. In m2 the stored values lack padding
    // but are otherwise equal, so no update may run. In m3 and m4 no row matches, and none may be
    // inserted.
    const std::vector<Case> cases{
        {"m1 differs",
         {master_row(31, "101", 1, "OLD-1", "Old Bank"), master_row(32, "101", 2, "X", "Y")},
         "12-345              ",
         k_bank_name,
         {master_row(31, "101", 1, padded("12-345", 20), k_bank_name),
          master_row(32, "101", 2, "X", "Y")},
         1},
        {"m2 same values",
         {master_row(31, "101", 1, "12-345", "First Lakeside Bank")},
         "12-345",
         "First Lakeside Bank",
         {master_row(31, "101", 1, "12-345", "First Lakeside Bank")},
         0},
        {"m3 no entry",
         {master_row(32, "101", 2, "X", "Y")},
         "12-345",
         k_bank_name,
         {master_row(32, "101", 2, "X", "Y")},
         0},
        {"m4 other community",
         {master_row(33, "102", 1, "X", "Y")},
         "12-345",
         k_bank_name,
         {master_row(33, "102", 1, "X", "Y")},
         0},
    };
    create_databases();
    entries().connect_check_database();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        load(k_master_db, "MSTBANKTBL", c.before);
        OtherStation counter(file_of(k_master_db));
        // Can be repeated for each case on the same file: the table and trigger are made only
        // where absent, and the count starts again at zero.
        counter.run("CREATE TABLE IF NOT EXISTS UPDATES (N INTEGER); DELETE FROM UPDATES;"
                    "CREATE TRIGGER IF NOT EXISTS COUNT_UPDATES AFTER UPDATE ON MSTBANKTBL "
                    "BEGIN INSERT INTO UPDATES VALUES (1); END");
        entries().update_master_bank_entry(MasterEntry{BankKey{"101", "01"}, c.account, c.name});
        EXPECT_EQ(rows(k_master_db, "MSTBANKTBL"), c.after);
        // Comparing rows alone could not tell an unchanged row from one rewritten with the same
        // values, so the number of updates is checked too.
        EXPECT_EQ(count_of(file_of(k_master_db), "UPDATES"), c.updates);
        EXPECT_TRUE(entries().check_connected());
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DatabaseEntriesTest, MissingMasterFileIsSkippedAndNeverCreated) {
    // Only the check database is created, so the master update finds no file to open.
    load(k_check_db, "ENDORSETBL", {});
    entries().connect_check_database();
    entries().save_store_id(row_of("123"));
    entries().update_master_bank_entry(MasterEntry{BankKey{"101", "01"}, "1", "B"});
    // The update must look for the file before connecting, as opening it through SQLite could
    // create an empty one.
    EXPECT_FALSE(std::filesystem::exists(file_of(k_master_db)));
    EXPECT_TRUE(entries().check_connected());
    // The check connection was kept: its state goes on.
    EXPECT_EQ(entries().store_id_on_file(), "123      ");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DatabaseEntriesTest, CheckDatabaseIsTriedAgainAfterTheMasterUpdate) {
    load(k_master_db, "MSTBANKTBL", {});
    entries().connect_check_database();
    EXPECT_EQ(entries().check_db_connected(), '0');
    // The check database appears only after the failed attempt, so the flag can change only
    // through a new attempt, which the master update makes.
    load(k_check_db, "ENDORSETBL", {});
    entries().update_master_bank_entry(MasterEntry{BankKey{"101", "01"}, "1", "B"});
    EXPECT_EQ(entries().check_db_connected(), '1');
}

TEST_F(DatabaseEntriesTest, PasswordIsNeverShownOrLeftBehind) {
    create_databases();
    ::testing::internal::CaptureStderr();
    entries().connect_check_database();
    {
        OtherStation holder(file_of(k_check_db));
        holder.run("BEGIN EXCLUSIVE");
        // Fails on the lock, so that the texts searched below include those of a failed save and
        // not only of successful work.
        entries().save_store_id(row_of("1"));
        holder.run("ROLLBACK");
    }
    entries().update_master_bank_entry(MasterEntry{BankKey{"101", "01"}, "1", "B"});
    std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr(password())));
    for (const frame::testing::SeenBox& box : boxes()) {
        EXPECT_THAT(box.line_1 + box.line_2, ::testing::Not(::testing::HasSubstr(password())));
    }
    // Built with an explicit size so that the whole data area is searched, not just the part
    // before a first zero byte.
    EXPECT_THAT(std::string(the_frame().registry.data.data(), the_frame().registry.data.size()),
                ::testing::Not(::testing::HasSubstr(password())));
    // Walks every regular file below the data folder, the databases included, for a copy of the
    // password left on disk.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data()))
        if (entry.is_regular_file()) {
            EXPECT_THAT(vuro::test::read_file(entry.path()),
                        ::testing::Not(::testing::HasSubstr(password())))
                << entry.path();
        }
}

} // namespace
} // namespace vuro::bank::testing
