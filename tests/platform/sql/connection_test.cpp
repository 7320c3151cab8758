// The ODBC layer against a SQLite file through unixODBC's SQLite 3 driver.
#include "platform/sql/connection.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

namespace vuro::sql {
namespace {

// Gives each test a fresh database file with an empty table T and a data source named TESTDB that
// leads to the SQLite driver. The table is made through the SQLite library itself, so the setup
// does not depend on the layer under test.
class ConnectionTest : public ::testing::Test {
  protected:
    ConnectionTest() {
        // The file and the variable must be in place before the first connect, because the driver
        // manager finds TESTDB through them.
        vuro::test::write_file(m_folder.path() / "odbc.ini", "[TESTDB]\nDriver=SQLite3\n");
        ::setenv("ODBCINI", m_folder.file("odbc.ini").c_str(), 1);
        sqlite3* db = nullptr;
        sqlite3_open(database().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE T (K INTEGER PRIMARY KEY, S TEXT)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    ~ConnectionTest() override { ::unsetenv("ODBCINI"); }

    std::string database() const { return m_folder.file("t.db"); }
    // NoCreat=1 keeps the driver from creating a database file that is not there, so a wrong path
    // shows up as a failed connect and not as an empty database.
    Result connect(Connection& connection) {
        return connection.connect({{"DSN", "TESTDB"}, {"Database", database()}, {"NoCreat", "1"}},
                                  "user", "pw");
    }
    // Columns arrive as optional text, hence the conversion. COUNT(*) gives one row that is never
    // null, which is why the value is read without a test.
    std::int32_t count(Connection& connection) {
        Row row;
        connection.execute("SELECT COUNT(*) FROM T", {}, &row);
        return std::atoi(row.at(0)->c_str());
    }

  private:
    vuro::test::TempFolder m_folder;
};

TEST_F(ConnectionTest, ResultsTellSuccessNoRowAndFailureApart) {
    Connection connection;
    ASSERT_TRUE(connect(connection).ok());
    // The key 9876543210 does not fit into 32 bits (the limit is 4294967295), and the text has 700
    // characters, so a narrowed number or a shortened text would show in the comparison below.
    const std::string long_text(700, 'x');
    EXPECT_EQ(connection
                  .execute("INSERT INTO T (K, S) VALUES (?, ?)",
                           {std::int64_t{9876543210}, std::string_view(long_text)})
                  .code,
              k_success);
    EXPECT_EQ(connection.execute("INSERT INTO T (K) VALUES (?)", {std::int64_t{2}}).code,
              k_success);

    // The row starts with a value so that the test can see that a query without a match leaves the
    // caller's row alone.
    Row row{Value("kept")};
    EXPECT_EQ(connection.execute("SELECT S FROM T WHERE K = ?", {std::int64_t{1}}, &row).code,
              k_no_row);
    EXPECT_EQ(row, Row{Value("kept")});
    EXPECT_EQ(
        connection.execute("SELECT K, S FROM T WHERE K = ?", {std::int64_t{9876543210}}, &row).code,
        k_success);
    EXPECT_EQ(row, (Row{Value("9876543210"), Value(long_text)}));
    EXPECT_EQ(connection.execute("SELECT S FROM T WHERE K = ?", {std::int64_t{2}}, &row).code,
              k_success);
    // Row 2 was inserted without S, and a null column comes back as nullopt, not as an empty
    // string.
    EXPECT_EQ(row, Row{std::nullopt});

    // No row has key 5: an UPDATE or DELETE that touches nothing reports k_no_row, not success.
    EXPECT_EQ(connection.execute("UPDATE T SET S = ? WHERE K = ?", {"a", std::int64_t{5}}).code,
              k_no_row);
    EXPECT_EQ(connection.execute("DELETE FROM T WHERE K = ?", {std::int64_t{5}}).code, k_no_row);
    // A marker's text is data, never SQL.
    EXPECT_EQ(
        connection
            .execute("UPDATE T SET S = ? WHERE K = ?", {"x'; DROP TABLE T; --", std::int64_t{2}})
            .code,
        k_success);
    // The table still answers and has both rows, so the quoted DROP was stored as text.
    EXPECT_EQ(count(connection), 2);

    Result failed = connection.execute("SELECT NOPE FROM T", {});
    EXPECT_TRUE(failed.failed());
    // An SQLSTATE has five characters.
    EXPECT_EQ(failed.state.size(), 5u);
    EXPECT_FALSE(failed.message.empty());
}

TEST_F(ConnectionTest, WorkIsKeptOnlyWhenCommitted) {
    {
        Connection connection;
        ASSERT_TRUE(connect(connection).ok());
        // Row 1 is undone, row 2 is committed and row 3 is still pending when the connection goes,
        // so the second connection must count exactly 1.
        connection.execute("INSERT INTO T (K) VALUES (1)", {});
        connection.rollback();
        connection.execute("INSERT INTO T (K) VALUES (2)", {});
        connection.commit();
        connection.execute("INSERT INTO T (K) VALUES (3)", {});
    } // destroyed with work pending: rolled back
    Connection other;
    ASSERT_TRUE(connect(other).ok());
    EXPECT_EQ(count(other), 1);
    other.disconnect();
    EXPECT_FALSE(other.connected());
    // Using a closed connection gives a failed result that the caller can check.
    EXPECT_TRUE(other.execute("SELECT K FROM T", {}).failed());
}

TEST_F(ConnectionTest, ConnectRefusesValuesThatWouldChangeTheConnectionText) {
    // These characters have a meaning in the connection text: a semicolon starts a new entry,
    // braces quote and an equals sign parts name from value. The first value would switch NoCreat
    // off if it went in unchanged. Each is tried as database and as password.
    for (const char* value : {"a;NoCreat=0", "{a}", "a=b"}) {
        SCOPED_TRACE(value);
        Connection connection;
        EXPECT_TRUE(
            connection.connect({{"DSN", "TESTDB"}, {"Database", value}}, "u", "p").failed());
        EXPECT_TRUE(
            connection.connect({{"DSN", "TESTDB"}, {"Database", database()}}, "u", value).failed());
        EXPECT_FALSE(connection.connected());
    }
    Connection missing;
    EXPECT_TRUE(
        missing
            .connect({{"DSN", "TESTDB"}, {"Database", database() + ".none"}, {"NoCreat", "1"}}, "u",
                     "p")
            .failed());
    EXPECT_FALSE(std::filesystem::exists(database() + ".none"));
}

} // namespace
} // namespace vuro::sql
