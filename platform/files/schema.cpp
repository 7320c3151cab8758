/*
 * Builds the SQLite statements for a data file as text and runs none of them. Relative files are
 * addressed by id alone, while indexed files get a column kN for each key and a column sN where
 * the key allows duplicates. Parameter numbers follow one scheme: ?1 is the data and key N is ?(N
 * + 2), so the insert and update builders and next_order_sql() must change together. Schema holds
 * a reference to its FileSpec, which must outlive it.
 */
#include "platform/files/schema.hpp"

namespace vuro::files {

namespace {

std::string key_column(std::size_t key) {
    return "k" + std::to_string(key);
}
std::string order_column(std::size_t key) {
    return "s" + std::to_string(key);
}

const char* operator_of(Compare compare) {
    switch (compare) {
    case Compare::greater:
        return ">";
    case Compare::not_less:
        return ">=";
    case Compare::less:
        return "<";
    case Compare::not_greater:
        return "<=";
    }
    return "=";
}

// The nearest record comes first only if the order runs away from the bound: among keys 1, 3 and
// 5, "less than 5" must sort descending to give 3 and not 1.
bool ascending(Compare compare) {
    return compare == Compare::greater || compare == Compare::not_less;
}

} // namespace

// With one key of 10 bytes, a record of 100 gives a row of 143 and 4 * 143 + 100 = 672, so 1024 is
// enough. A record of 200 gives 243 and 1072, so the page is 2048.
int Schema::page_size() const {
    // A row: the record (the shortest one, where they vary), a copy of each key, and a few
    // bytes of cell and column headers.
    std::size_t row =
        (m_spec.minimum_length > 0 ? m_spec.minimum_length : m_spec.record_length) + 24;
    for (const records::KeySpec& key : m_spec.keys)
        row += key.length + 9;
    constexpr std::size_t k_page_header = 100;
    for (int size : {1024, 2048})
        if (4 * row + k_page_header <= static_cast<std::size_t>(size))
            return size;
    return 4096;
}

std::string Schema::create_sql() const {
    std::string sql =
        "CREATE TABLE vuro_file(version INTEGER NOT NULL, organisation INTEGER NOT NULL, "
        "record_length INTEGER NOT NULL, keys TEXT NOT NULL);"
        "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB NOT NULL";
    if (relative())
        return sql + ");";
    for (std::size_t i = 0; i < m_spec.keys.size(); ++i) {
        sql += ", " + key_column(i) + " BLOB NOT NULL";
        if (duplicates(i))
            sql += ", " + order_column(i) + " INTEGER NOT NULL";
    }
    sql += ");";
    for (std::size_t i = 0; i < m_spec.keys.size(); ++i) {
        std::string columns =
            duplicates(i) ? key_column(i) + ", " + order_column(i) : key_column(i);
        // A key with duplicates gets a plain index that includes its order column, so equal keys
        // are kept in the order they were taken. For other keys the unique index itself makes a
        // second record with the same key fail.
        sql += std::string(duplicates(i) ? "CREATE INDEX " : "CREATE UNIQUE INDEX ") + "records_" +
               key_column(i) + " ON records(" + columns + ");";
    }
    return sql;
}

// Keys at offset 0 with length 10 and at offset 10 with length 5, the second with duplicates, give
// "0+10,10+5d". A relative file gives an empty text.
std::string Schema::keys_text() const {
    std::string text;
    if (relative())
        return text;
    for (const records::KeySpec& key : m_spec.keys) {
        if (!text.empty())
            text += ',';
        text += std::to_string(key.offset) + '+' + std::to_string(key.length);
        if (key.duplicates)
            text += 'd';
    }
    return text;
}

const char* Schema::drop_sql() {
    return "DROP TABLE IF EXISTS records; DROP TABLE IF EXISTS vuro_file;";
}

const char* Schema::metadata_sql() {
    return "SELECT version, organisation, record_length, keys FROM vuro_file";
}

std::string Schema::seek_sql(std::size_t key, Compare compare) const {
    const char* op = operator_of(compare);
    const char* direction = ascending(compare) ? "" : " DESC";
    if (relative())
        return std::string("SELECT id, data FROM records WHERE id ") + op + " ?1 ORDER BY id" +
               direction + " LIMIT 1";
    std::string k = key_column(key);
    if (!duplicates(key))
        return "SELECT id, data FROM records WHERE " + k + ' ' + op + " ?1 ORDER BY " + k +
               direction + " LIMIT 1";
    // A forward seek takes the record after as well, to tell a following duplicate ("02").
    std::string s = order_column(key);
    // The pair is compared key first, then order number. After (A, 1), a greater seek over (A, 1),
    // (A, 2) and (B, 1) gives (A, 2) and (B, 1), so duplicates are passed one by one and not
    // skipped.
    return "SELECT id, data, " + s + " FROM records WHERE (" + k + ", " + s + ") " + op +
           " (?1, ?2) ORDER BY " + k + direction + ", " + s + direction +
           (ascending(compare) ? " LIMIT 2" : " LIMIT 1");
}

std::string Schema::fetch_sql(std::size_t key) const {
    if (duplicates(key))
        return "SELECT id, data, " + order_column(key) + " FROM records WHERE id = ?1";
    return "SELECT id, data FROM records WHERE id = ?1";
}

// An expression for use inside an insert or update: one more than the highest order number under
// the bound key, or 1 when no record has that key. For key 1 it reads k1, s1 and ?3.
std::string Schema::next_order_sql(std::size_t key) const {
    std::string k = key_column(key), s = order_column(key), param = "?" + std::to_string(key + 2);
    return "coalesce((SELECT " + s + " FROM records WHERE " + k + " = " + param + " ORDER BY " + s +
           " DESC LIMIT 1), 0) + 1";
}

std::string Schema::insert_sql(InsertKind kind) const {
    if (relative()) {
        // An empty file yields no max(id), so coalesce makes the first number 1.
        if (kind == InsertKind::next_number)
            return "INSERT INTO records(id, data) VALUES((SELECT coalesce(max(id), 0) + 1 FROM "
                   "records), ?1)";
        return "INSERT INTO records(id, data) VALUES(?2, ?1)";
    }
    std::string columns = "data", values = "?1";
    for (std::size_t i = 0; i < m_spec.keys.size(); ++i) {
        columns += ", " + key_column(i);
        values += ", ?" + std::to_string(i + 2);
        if (duplicates(i)) {
            columns += ", " + order_column(i);
            values += ", " + next_order_sql(i);
        }
    }
    // The condition needs the SELECT form, as VALUES takes no WHERE. When a prime key equal or
    // higher is stored, the statement succeeds but inserts no row, so only the count of changed
    // rows tells.
    if (kind == InsertKind::ascending)
        return "INSERT INTO records(" + columns + ") SELECT " + values +
               " WHERE NOT EXISTS (SELECT 1 FROM records WHERE k0 >= ?2)";
    return "INSERT INTO records(" + columns + ") VALUES(" + values + ")";
}

std::string Schema::update_sql() const {
    if (relative())
        return "UPDATE records SET data = ?1 WHERE id = ?2";
    std::string sql = "UPDATE records SET data = ?1";
    // Starts at 1 because k0 finds the row and is not changed.
    for (std::size_t i = 1; i < m_spec.keys.size(); ++i) {
        std::string k = key_column(i), param = "?" + std::to_string(i + 2);
        sql += ", " + k + " = " + param;
        // A record whose duplicate key takes a new value goes after the records that have it.
        if (duplicates(i))
            sql += ", " + order_column(i) + " = CASE WHEN " + k + " = " + param + " THEN " +
                   order_column(i) + " ELSE " + next_order_sql(i) + " END";
    }
    return sql + " WHERE k0 = ?2";
}

std::string Schema::update_data_sql() const {
    std::string sql = "UPDATE records SET data = ?1 WHERE k0 = ?2";
    // Since neither kN nor sN is set, a changed key has to be caught here, or the column would no
    // longer match the bytes in data.
    for (std::size_t i = 1; i < m_spec.keys.size(); ++i)
        sql += " AND " + key_column(i) + " = ?" + std::to_string(i + 2);
    return sql;
}

std::string Schema::delete_sql() const {
    return relative() ? "DELETE FROM records WHERE id = ?1" : "DELETE FROM records WHERE k0 = ?1";
}

} // namespace vuro::files
