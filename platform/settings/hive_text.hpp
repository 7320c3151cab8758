// One hive of the settings store as text in the registry-export form:
//
//   Windows Registry Editor Version 5.00
//
//   [Software\VB and VBA Program Settings\VURO\SERVER INFO]
//   "Install"="\\VURO2000\\"
//   "Count"=dword:0000000a
//
// A string escapes "\" and the double quote with a backslash; a backslash before any other
// character is read as itself, so a hand-written "D:\APPS" reads as D:\APPS. "@" names the
// key's default value. A key may carry the hive's root ("HKEY_CURRENT_USER\..."). Lines that
// are none of these (comments, other value types) are kept as written and written back.
#pragma once

#include "platform/settings/value.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::settings {

class HiveText {
  public:
    static HiveText parse(std::string_view text);
    std::string format() const;

    bool has_key(std::string_view key) const;
    // The value of that name under that key; a later line wins over an earlier one.
    const Value* find(std::string_view key, std::string_view name) const;
    // Sets the value, creating the key when missing; a value that a string line cannot
    // hold (a line break) throws std::invalid_argument.
    void set(std::string_view key, std::string_view name, const Value& value);
    void add_key(std::string_view key);

  private:
    struct Entry {
        std::string name;
        std::optional<Value> value; // empty: `raw` is a line kept as written
        std::string raw;
    };
    struct Section {
        std::string key;
        std::vector<Entry> entries;
    };

    static bool same_key(const Section& section, std::string_view key);
    Section* find_section(std::string_view key);

    std::vector<std::string> m_preamble; // lines before the first key
    std::vector<Section> m_sections;
};

} // namespace vuro::settings
