// The settings store: the registry of the original as one text file per hive (HKCU.reg,
// HKLM.reg, see hive_text.hpp) in one folder. Key and value names ignore letter case.
// Every write replaces the hive file atomically (a temporary file renamed over it) under a
// lock, so a reader sees either the old or the new file and two writers lose nothing.
// Values are never logged, and the hive files are readable by their owner only: settings
// may hold secrets.
#pragma once

#include "platform/settings/value.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vuro::settings {

enum class Hive : std::uint8_t { current_user, local_machine };

// The result of a query with a buffer of limited size, as the registry's query call gives it.
enum class QueryResult : std::uint8_t { ok, key_missing, value_missing, too_long };

// One value to write: its key, its name and the value.
struct Setting {
    std::string key;
    std::string name;
    Value value;
};

struct Query {
    QueryResult result = QueryResult::key_missing;
    ValueType type = ValueType::string;
    // The value's bytes: a string with its terminating NUL, a number as four bytes with the
    // least significant first. Empty unless the result is ok.
    std::string data;
    // The number of bytes in `data` (a string counts its NUL); 0 unless the result is ok.
    std::uint32_t size = 0;
};

class Store {
  public:
    explicit Store(std::filesystem::path folder);
    // The folder that VURO_SETTINGS names, else ~/.config/vuro/settings.
    static Store from_environment();

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path hive_path(Hive hive) const;

    bool key_exists(Hive hive, std::string_view key) const;
    std::optional<Value> read(Hive hive, std::string_view key, std::string_view name) const;
    // The value as a query with a buffer of `capacity` bytes returns it: a value whose bytes
    // do not fit is reported too_long and gives no data.
    Query query(Hive hive, std::string_view key, std::string_view name, std::size_t capacity) const;

    // Creates the folder, the hive file and the key as needed. Throws std::system_error when
    // the hive cannot be written.
    void write(Hive hive, std::string_view key, std::string_view name, const Value& value);
    // Writes every setting in one replacement of the hive: all of them or, on a throw, none.
    void write(Hive hive, std::span<const Setting> settings);
    void create_key(Hive hive, std::string_view key);
    // Throws std::system_error when a write of the hive would fail for want of rights: the
    // folder cannot be made or written, or the lock or the hive file cannot be opened.
    // Changes nothing that a reader sees.
    void check_writable(Hive hive) const;

  private:
    std::filesystem::path m_folder;
};

} // namespace vuro::settings
