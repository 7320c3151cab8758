// Embedded SQL over ODBC: one connection to a data source, with manual commit, on which
// statements known when the program is built run with parameter markers. Data never becomes
// SQL text: a statement is an `Sql` constant and every value travels as a bound parameter.
//
// Results follow the embedded-SQL convention: 0 success, 100 no row (a query without a row,
// an UPDATE or DELETE that touched none), negative a failure, with the driver's SQLSTATE and
// message kept for the caller. The layer prints nothing; the password never leaves the
// driver call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vuro::sql {

inline constexpr std::int32_t k_success = 0;
inline constexpr std::int32_t k_no_row = 100;
inline constexpr std::int32_t k_failure = -1;

struct Result {
    std::int32_t code = k_success;
    std::string state;       // SQLSTATE of the failure, five characters; empty otherwise
    std::string message;     // the driver's own text of the failure
    std::int32_t native = 0; // the driver's own code of the failure

    bool ok() const { return code == k_success; }
    bool no_row() const { return code == k_no_row; }
    bool failed() const { return code < 0; }
    // A failure because another connection holds the database (the SQLite driver's code
    // SQLITE_BUSY).
    bool busy() const { return failed() && native == k_sqlite_busy; }

    static constexpr std::int32_t k_sqlite_busy = 5;
};

// A statement text fixed at build time (consteval: a string built at run time does not
// compile here).
class Sql {
  public:
    consteval Sql(const char* text) : m_text(text) {}
    const char* text() const { return m_text; }

  private:
    const char* m_text;
};

// One value for a parameter marker: text or a whole number.
using Parameter = std::variant<std::string_view, std::int64_t>;
// One column of a fetched row as text; nullopt for NULL.
using Value = std::optional<std::string>;
using Row = std::vector<Value>;

// One attribute of a connection text. A value that holds ";", "{", "}" or "=" could add or
// change attributes, so a connect refuses it.
struct Attribute {
    std::string_view key;
    std::string_view value;
};

// True when the value can stand in a connection text as it is.
bool plain_attribute_value(std::string_view value);

// Overwrites text that held a secret before its memory is given back, and empties it.
void wipe_secret(std::string& text);

class Connection {
  public:
    Connection();
    ~Connection(); // rolls back what was not committed and disconnects
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects with the attributes in order, then UID and PWD, without a prompt; autocommit
    // is off, so work stays uncommitted until commit(). A connected connection is
    // disconnected first.
    Result connect(std::initializer_list<Attribute> attributes, std::string_view user,
                   std::string_view password);
    bool connected() const;

    // Prepares the statement, binds the parameters to its markers in order and executes it.
    // A query fetches its first row into `row` (left alone when there is none) and closes
    // its cursor. Without a connection: a failure.
    Result execute(Sql sql, std::initializer_list<Parameter> parameters, Row* row = nullptr);

    Result commit();
    Result rollback();
    // Rolls back what was not committed, then disconnects.
    Result disconnect();

  private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

} // namespace vuro::sql
