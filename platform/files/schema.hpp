// The SQL of an indexed or relative data file, built from its FileSpec. Names come from key
// positions only; every value is bound.
//
//   vuro_file(version, organisation, record_length, keys)   one row: what the file is
//   records(id INTEGER PRIMARY KEY, data BLOB, k0 BLOB, ...)
//
// Indexed: the record bytes in data, key i's bytes in ki, a unique index on each key without
// duplicates; a key with duplicates also has si, the order in which its records took their
// key value, and an index on (ki, si). Relative: id is the record number. Blobs compare as
// raw bytes.
//
// Statement parameters: seeks ?1 the key (indexed) or record number (relative), ?2 the
// order number of a key with duplicates; inserts and updates ?1 data, ?2... the keys in order
// (relative: ?2 the record number); deletes ?1 the prime key or record number. Rows of seeks
// and fetches: id, data, then si for a key with duplicates.
#pragma once

#include "platform/files/file.hpp"

#include <cstdint>
#include <string>

namespace vuro::files {

enum class Compare : std::uint8_t { greater, not_less, less, not_greater };
enum class InsertKind : std::uint8_t { plain, ascending, next_number };

inline constexpr std::int64_t k_schema_version = 1;
// The version of a file whose records vary in length (FileSpec::minimum_length).
inline constexpr std::int64_t k_varying_schema_version = 2;

class Schema {
  public:
    explicit Schema(const FileSpec& spec) : m_spec(spec) {}

    bool relative() const { return m_spec.organisation == records::Organisation::relative; }
    // Number of keys that READ and START may name (a relative file has its record number).
    std::size_t key_count() const { return relative() ? 1 : m_spec.keys.size(); }
    bool duplicates(std::size_t key) const { return !relative() && m_spec.keys[key].duplicates; }

    std::string create_sql() const;
    // The page size of a new file: the smallest of 1, 2 and 4 KB whose table pages hold four
    // records (4 KB for longer ones). Each commit writes its changed pages whole into the WAL,
    // and the checkpoint syncs them: for short records smaller pages write and sync less.
    int page_size() const;
    std::string keys_text() const; // the keys as the metadata row keeps them
    // The version that the metadata row of a file of this spec keeps.
    std::int64_t version() const {
        return m_spec.minimum_length > 0 ? k_varying_schema_version : k_schema_version;
    }
    static const char* drop_sql();
    static const char* metadata_sql();

    std::string seek_sql(std::size_t key, Compare compare) const;
    std::string fetch_sql(std::size_t key) const; // one record by id
    std::string insert_sql(InsertKind kind) const;
    std::string update_sql() const;
    // Indexed files: the record's bytes alone, where the stored key columns equal the keys
    // bound (no index entry changes); no row where any differs.
    std::string update_data_sql() const;
    std::string delete_sql() const;

  private:
    std::string next_order_sql(std::size_t key) const;
    const FileSpec& m_spec;
};

} // namespace vuro::files
