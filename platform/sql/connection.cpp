/*
 * Runs SQL statements over one ODBC connection and reports ODBC failures as Result values. connect
 * turns autocommit off, so the work of execute stays pending until commit; rollback and disconnect
 * discard it. Each execute prepares a statement of its own, binds the parameters, hands back at
 * most one row and frees the statement on return. The environment and connection handles are
 * created on the first connect, kept across reconnects and freed by the destructor.
 */
#include "platform/sql/connection.hpp"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>

namespace vuro::sql {

namespace {

// The first diagnostic record of a handle as a failure.
Result failure(SQLSMALLINT type, SQLHANDLE handle) {
    // State and message stay empty when there is no handle or it has no diagnostic record. The
    // record belongs to the handle, so it must be read before the handle is freed or used for
    // another call.
    Result result{k_failure, {}, {}, 0};
    std::array<SQLCHAR, 6> state{};
    std::array<SQLCHAR, 1024> text{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (handle != SQL_NULL_HANDLE &&
        SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state.data(), &native, text.data(),
                                    static_cast<SQLSMALLINT>(text.size()), &length))) {
        result.state.assign(reinterpret_cast<const char*>(state.data()), 5);
        result.native = native;
        // ODBC reports the full length of a message even when it cut the text to fit: a length of
        // 2000 is limited here to the 1023 characters that the buffer holds beside its NUL.
        result.message.assign(
            reinterpret_cast<const char*>(text.data()),
            std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)),
                                  text.size() - 1));
    }
    return result;
}

// For failures found here, without a diagnostic record from ODBC; HY000 is the general error
// state.
Result refused(std::string message) {
    return Result{k_failure, "HY000", std::move(message), 0};
}

class StatementHandle {
  public:
    explicit StatementHandle(SQLHDBC connection) {
        // A failed allocation leaves the null handle, which execute tests for before using the
        // statement.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle)))
            m_handle = SQL_NULL_HSTMT;
    }
    ~StatementHandle() {
        if (m_handle != SQL_NULL_HSTMT) {
            SQLFreeStmt(m_handle, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
        }
    }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    SQLHSTMT get() const { return m_handle; }

  private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};

// Binds the parameters in order; their buffers must outlive the execute.
struct Bindings {
    std::vector<std::string> texts;
    std::vector<SQLBIGINT> numbers;
    std::vector<SQLLEN> lengths;
};

Result bind(SQLHSTMT statement, std::initializer_list<Parameter> parameters, Bindings& bindings) {
    // ODBC keeps the addresses of these elements until the execute. Reserving room for every
    // parameter keeps the vectors from growing, which would move the elements and leave the
    // earlier bindings pointing at freed memory.
    bindings.texts.reserve(parameters.size());
    bindings.numbers.reserve(parameters.size());
    bindings.lengths.reserve(parameters.size());
    SQLUSMALLINT number = 0;
    for (const Parameter& parameter : parameters) {
        // ODBC counts parameters from 1.
        ++number;
        SQLRETURN rc;
        if (const auto* text = std::get_if<std::string_view>(&parameter)) {
            std::string& buffer = bindings.texts.emplace_back(*text);
            SQLLEN& length = bindings.lengths.emplace_back(static_cast<SQLLEN>(buffer.size()));
            // The column size is at least 1 because drivers may refuse a VARCHAR of size 0, which
            // an empty text would otherwise give. The true length still goes through `length`.
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                  std::max<SQLULEN>(buffer.size(), 1), 0, buffer.data(),
                                  static_cast<SQLLEN>(buffer.size()), &length);
        } else {
            SQLBIGINT& value = bindings.numbers.emplace_back(std::get<std::int64_t>(parameter));
            SQLLEN& length = bindings.lengths.emplace_back(0);
            rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0,
                                  0, &value, 0, &length);
        }
        if (!SQL_SUCCEEDED(rc))
            return failure(SQL_HANDLE_STMT, statement);
    }
    return {};
}

// The columns of the row just fetched, as text.
Result read_row(SQLHSTMT statement, SQLSMALLINT columns, Row& row) {
    Row values;
    for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column) {
        std::string value;
        std::array<char, 256> chunk{};
        SQLLEN length = 0;
        // SQLGetData hands out a long value piece by piece, each ending in a NUL. A text of 600
        // characters reports 600, then 345, then 90 characters remaining, and the loop appends
        // 255, 255 and 90.
        for (;;) {
            SQLRETURN rc = SQLGetData(statement, column, SQL_C_CHAR, chunk.data(),
                                      static_cast<SQLLEN>(chunk.size()), &length);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                return failure(SQL_HANDLE_STMT, statement);
            if (length == SQL_NULL_DATA)
                break;
            // A length of 255 still fits beside the NUL; from 256 on, or when the driver cannot
            // tell the total, the chunk is full and another call is needed.
            bool more = length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(chunk.size());
            value.append(chunk.data(), more ? chunk.size() - 1 : static_cast<std::size_t>(length));
            if (!more)
                break;
        }
        // A database NULL becomes an empty optional, which keeps it apart from an empty text.
        if (length == SQL_NULL_DATA)
            values.emplace_back(std::nullopt);
        else
            values.emplace_back(std::move(value));
    }
    // Assigned only once every column has been read, so a failure leaves the caller's row alone.
    row = std::move(values);
    return {};
}

} // namespace

// These characters have a meaning in a connection text: a value such as "a;UID=b" would be read as
// two attributes.
bool plain_attribute_value(std::string_view value) {
    return value.find_first_of(";{}=") == std::string_view::npos;
}

void wipe_secret(std::string& text) {
    // clear only resets the length, so the characters are overwritten first.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

struct Connection::Handles {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    // Kept apart from the handle, because the connection handle outlives a disconnect and is used
    // again by the next connect.
    bool connected = false;
};

Connection::Connection() : m_handles(std::make_unique<Handles>()) {}

// The order is fixed by ODBC: a connection must be closed before its handle is freed, and the
// environment can go only after its connections.
Connection::~Connection() {
    disconnect();
    if (m_handles->connection != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, m_handles->connection);
    if (m_handles->environment != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_handles->environment);
}

Result Connection::connect(std::initializer_list<Attribute> attributes, std::string_view user,
                           std::string_view password) {
    // An open connection is given up first, along with its uncommitted work, even if the new
    // attributes are then refused.
    disconnect();
    std::string text;
    for (const Attribute& attribute : attributes) {
        if (!plain_attribute_value(attribute.value))
            return refused("the value of " + std::string(attribute.key) +
                           " cannot stand in a connection text");
        text.append(attribute.key).append("=").append(attribute.value).append(";");
    }
    if (!plain_attribute_value(user) || !plain_attribute_value(password))
        return refused("the user or password cannot stand in a connection text");
    // The password enters the text only after all values have passed, so the returns above have
    // nothing to wipe; every path below wipes the text before it returns.
    text.append("UID=").append(user).append(";PWD=").append(password).append(";");

    Handles& h = *m_handles;
    if (h.environment == SQL_NULL_HENV) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.environment))) {
            h.environment = SQL_NULL_HENV;
            wipe_secret(text);
            return refused("no ODBC environment");
        }
        // The version must be set before a connection handle is allocated, or the driver manager
        // refuses the allocation.
        SQLSetEnvAttr(h.environment, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(static_cast<std::intptr_t>(SQL_OV_ODBC3)), 0);
    }
    if (h.connection == SQL_NULL_HDBC &&
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h.environment, &h.connection))) {
        h.connection = SQL_NULL_HDBC;
        wipe_secret(text);
        // No connection handle exists at this point, so ODBC leaves the diagnostic on the
        // environment.
        return failure(SQL_HANDLE_ENV, h.environment);
    }
    SQLRETURN rc = SQLDriverConnect(h.connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                    static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                    SQL_DRIVER_NOPROMPT);
    wipe_secret(text);
    if (!SQL_SUCCEEDED(rc))
        return failure(SQL_HANDLE_DBC, h.connection);
    // Set before autocommit is changed, because disconnect does nothing while this is false and
    // the failure path below depends on it.
    h.connected = true;
    rc = SQLSetConnectAttr(
        h.connection, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(static_cast<std::intptr_t>(SQL_AUTOCOMMIT_OFF)), 0);
    if (!SQL_SUCCEEDED(rc)) {
        // Read before the disconnect, whose own calls on the handle would replace the diagnostic.
        Result result = failure(SQL_HANDLE_DBC, h.connection);
        disconnect();
        return result;
    }
    return {};
}

bool Connection::connected() const {
    return m_handles->connected;
}

// A statement that finds or changes nothing gives k_no_row, which is kept apart from a failure.
// `row` may be null when the caller needs only the result.
Result Connection::execute(Sql sql, std::initializer_list<Parameter> parameters, Row* row) {
    if (!connected())
        return refused("not connected");
    StatementHandle statement(m_handles->connection);
    if (statement.get() == SQL_NULL_HSTMT)
        return failure(SQL_HANDLE_DBC, m_handles->connection);
    if (!SQL_SUCCEEDED(SQLPrepare(
            statement.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.text())), SQL_NTS)))
        return failure(SQL_HANDLE_STMT, statement.get());
    // Must live until SQLExecute has run, since that call reads the parameter values out of these
    // buffers.
    Bindings bindings;
    if (Result bound = bind(statement.get(), parameters, bindings); bound.failed())
        return bound;

    SQLRETURN rc = SQLExecute(statement.get());
    // ODBC 3 reports an UPDATE or DELETE that matched no rows in this way.
    if (rc == SQL_NO_DATA)
        return Result{k_no_row, {}, {}, 0};
    if (!SQL_SUCCEEDED(rc))
        return failure(SQL_HANDLE_STMT, statement.get());

    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &columns)))
        return failure(SQL_HANDLE_STMT, statement.get());
    // No result columns means that the statement was not a query, so the count of changed rows
    // decides. A driver that cannot tell the count gives -1, which passes as success.
    if (columns == 0) {
        SQLLEN changed = 0;
        if (!SQL_SUCCEEDED(SQLRowCount(statement.get(), &changed)))
            return failure(SQL_HANDLE_STMT, statement.get());
        return changed == 0 ? Result{k_no_row, {}, {}, 0} : Result{};
    }
    // Only the first row is fetched; any others are dropped when the statement is closed.
    rc = SQLFetch(statement.get());
    if (rc == SQL_NO_DATA)
        return Result{k_no_row, {}, {}, 0};
    if (!SQL_SUCCEEDED(rc))
        return failure(SQL_HANDLE_STMT, statement.get());
    Row fetched;
    if (Result read = read_row(statement.get(), columns, fetched); read.failed())
        return read;
    if (row != nullptr)
        *row = std::move(fetched);
    return {};
}

namespace {

Result end_transaction(SQLHDBC connection, SQLSMALLINT how) {
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection, how)))
        return failure(SQL_HANDLE_DBC, connection);
    return {};
}

} // namespace

Result Connection::commit() {
    if (!connected())
        return refused("not connected");
    // With autocommit off, the next statement begins a new transaction by itself.
    return end_transaction(m_handles->connection, SQL_COMMIT);
}

Result Connection::rollback() {
    if (!connected())
        return refused("not connected");
    return end_transaction(m_handles->connection, SQL_ROLLBACK);
}

// Succeeds without doing anything when not connected, so connect and the destructor can call it
// unconditionally.
Result Connection::disconnect() {
    if (!connected())
        return {};
    // ODBC refuses to disconnect while a transaction is open, so pending work is rolled back
    // first.
    end_transaction(m_handles->connection, SQL_ROLLBACK);
    m_handles->connected = false;
    if (!SQL_SUCCEEDED(SQLDisconnect(m_handles->connection)))
        return failure(SQL_HANDLE_DBC, m_handles->connection);
    return {};
}

} // namespace vuro::sql
