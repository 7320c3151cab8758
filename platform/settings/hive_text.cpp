/*
 * Parses a hive's text into sections of entries, looks values up, changes them and formats the
 * result as text again. parse sorts each line into the preamble, a key heading, a value or a raw
 * line, and format writes them back in the same order, so an edit leaves unrelated content in its
 * place. The same key may head several sections; find and set treat these as one key, in which the
 * last matching value counts. All name comparisons go through same_name, which ignores letter
 * case.
 */
#include "platform/settings/hive_text.hpp"

#include <array>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <strings.h>

namespace vuro::settings {

// The sizes are compared first because strncasecmp reads up to a.size() characters from both
// views, which need not be zero-terminated.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

constexpr std::string_view k_header{"Windows Registry Editor Version 5.00"};

// A key without the hive's root in front, as the store addresses it.
std::string_view without_root(std::string_view key) {
    // Each root includes its backslash, so "HKLMX\A" is left alone while "hklm\A" becomes "A".
    // Which root was given is not reported: one HiveText holds one hive, and "HKCU\A" and "HKLM\A"
    // are the same key in it.
    static constexpr std::array<std::string_view, 4> roots{
        "HKEY_CURRENT_USER\\", "HKEY_LOCAL_MACHINE\\", "HKCU\\", "HKLM\\"};
    for (std::string_view root : roots)
        if (key.size() >= root.size() && same_name(key.substr(0, root.size()), root))
            return key.substr(root.size());
    return key;
}

// The result is a view into `s`, so it is valid only as long as the text behind it.
std::string_view trim(std::string_view s) {
    std::size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// A quoted string starting at s[pos] == '"'; leaves pos after the closing quote.
std::optional<std::string> parse_quoted(std::string_view s, std::size_t& pos) {
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        // Takes the character after the backslash literally, so an escaped quote does not end the
        // string. In "D:\" the last quote therefore belongs to the text, no closing quote follows,
        // and the result is nullopt.
        if (c == '\\' && pos + 1 < s.size() && (s[pos + 1] == '\\' || s[pos + 1] == '"'))
            c = s[++pos];
        out += c;
    }
    return std::nullopt;
}

// The inverse of parse_quoted: each backslash is doubled, so D:\A is written as "D:\\A" and reads
// back unchanged.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// At most 8 digits are accepted, so the value cannot exceed 32 bits. "1f" gives 1, then 1 * 16 +
// 15 = 31.
std::optional<std::uint32_t> parse_dword(std::string_view hex) {
    if (hex.empty() || hex.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

struct ValueLine {
    std::string name;
    Value value;
};

// Gives nullopt for a line that is not fully understood, which makes parse keep it as raw text.
// The default value "@" is stored under an empty name, and format_value_line turns that name back
// into "@".
std::optional<ValueLine> parse_value_line(std::string_view line) {
    std::size_t pos = 0;
    ValueLine out;
    if (line.starts_with('@')) {
        pos = 1;
    } else if (line.starts_with('"')) {
        std::optional<std::string> name = parse_quoted(line, pos);
        if (!name)
            return std::nullopt;
        out.name = std::move(*name);
    } else {
        return std::nullopt;
    }
    std::string_view rest = trim(line.substr(pos));
    if (!rest.starts_with('='))
        return std::nullopt;
    rest = trim(rest.substr(1));
    if (rest.starts_with('"')) {
        std::size_t at = 0;
        std::optional<std::string> text = parse_quoted(rest, at);
        // Text after the closing quote, such as a trailing comment, rejects the line, because
        // writing back the parsed value would lose that text.
        if (!text || !trim(rest.substr(at)).empty())
            return std::nullopt;
        out.value = Value::of_text(std::move(*text));
        return out;
    }
    constexpr std::string_view k_dword{"dword:"};
    // The size must be greater than the prefix, so "dword:" without digits is not a number.
    if (rest.size() > k_dword.size() && same_name(rest.substr(0, k_dword.size()), k_dword)) {
        std::optional<std::uint32_t> number = parse_dword(rest.substr(k_dword.size()));
        if (!number)
            return std::nullopt;
        out.value = Value::of_number(*number);
        return out;
    }
    return std::nullopt;
}

std::string format_value_line(std::string_view name, const Value& value) {
    std::string line = name.empty() ? std::string("@") : quoted(name);
    line += '=';
    if (value.type == ValueType::number) {
        // Eight digits and the terminating zero: 10 is written as 0000000a.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", value.number);
        return line + "dword:" + hex;
    }
    return line + quoted(value.text);
}

} // namespace

HiveText HiveText::parse(std::string_view text) {
    HiveText hive;
    while (!text.empty()) {
        // The last line may lack a line feed: find then gives npos, substr takes the rest, and the
        // text becomes empty, which ends the loop.
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Carriage returns are dropped here and format ends lines with a line feed alone, so a
        // file with CRLF line ends changes to LF when it is rewritten.
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        std::string_view bare = trim(line);
        // The key is whatever stands between the outer brackets, root included, so format writes
        // the heading as it was spelled.
        if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
            hive.m_sections.push_back({std::string(bare.substr(1, bare.size() - 2)), {}});
        } else if (hive.m_sections.empty()) {
            hive.m_preamble.emplace_back(line);
        } else if (std::optional<ValueLine> value = parse_value_line(bare)) {
            hive.m_sections.back().entries.push_back(
                {std::move(value->name), std::move(value->value), {}});
        } else {
            // Keeps the untrimmed line, so that its indentation survives.
            hive.m_sections.back().entries.push_back({{}, std::nullopt, std::string(line)});
        }
    }
    return hive;
}

std::string HiveText::format() const {
    std::string out;
    // An existing file's header line is part of the preamble and is written from there. The
    // standard header is added just when nothing precedes the first key, as in a new hive.
    if (m_preamble.empty()) {
        out.append(k_header).append("\n\n");
    } else {
        for (const std::string& line : m_preamble)
            out.append(line).append("\n");
    }
    for (const Section& section : m_sections) {
        out.append("[").append(section.key).append("]\n");
        for (const Entry& entry : section.entries)
            out.append(entry.value ? format_value_line(entry.name, *entry.value) : entry.raw)
                .append("\n");
    }
    return out;
}

bool HiveText::same_key(const Section& section, std::string_view key) {
    return same_name(without_root(section.key), without_root(key));
}

// Returns the first section of that key. The pointer is invalid once m_sections grows.
HiveText::Section* HiveText::find_section(std::string_view key) {
    for (Section& section : m_sections)
        if (same_key(section, key))
            return &section;
    return nullptr;
}

bool HiveText::has_key(std::string_view key) const {
    for (const Section& section : m_sections)
        if (same_key(section, key))
            return true;
    return false;
}

// The search does not stop at the first match, because a later line or a later section of the same
// key overrides it. The returned pointer refers into this object and is good until the next change
// to it.
const Value* HiveText::find(std::string_view key, std::string_view name) const {
    const Value* found = nullptr;
    for (const Section& section : m_sections) {
        if (!same_key(section, key))
            continue;
        for (const Entry& entry : section.entries)
            if (entry.value && same_name(entry.name, name))
                found = &*entry.value;
    }
    return found;
}

void HiveText::set(std::string_view key, std::string_view name, const Value& value) {
    // The format holds one value per line, so a line break would split the value and corrupt the
    // text when it is read again. The check precedes any change, so a refused value leaves the
    // hive as it was.
    if (value.text.find_first_of("\r\n") != std::string::npos ||
        name.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("a settings value cannot hold a line break");
    // The last line of that name is the one that reads; change it in place.
    Entry* last = nullptr;
    for (Section& section : m_sections) {
        if (!same_key(section, key))
            continue;
        for (Entry& entry : section.entries)
            if (entry.value && same_name(entry.name, name))
                last = &entry;
    }
    if (last) {
        // The entry keeps the spelling of its existing name, even if `name` differs in letter
        // case.
        last->value = value;
        return;
    }
    // After add_key the section exists, so find_section cannot return null here.
    add_key(key);
    std::vector<Entry>& entries = find_section(key)->entries;
    // Keep blank lines that separate the key from the next one after the new value.
    auto at = entries.end();
    // Steps back over blank raw lines at the end of the section. With a value A and two blank
    // lines, the new value goes directly after A and the blank lines stay below it.
    while (at != entries.begin() && !std::prev(at)->value && trim(std::prev(at)->raw).empty())
        --at;
    entries.insert(at, Entry{std::string(name), value, {}});
}

// Does nothing when the key already exists, in any letter case and with or without a root.
void HiveText::add_key(std::string_view key) {
    if (find_section(key))
        return;
    if (!m_sections.empty()) {
        std::vector<Entry>& last = m_sections.back().entries;
        // Ends the previous section with a blank line unless it already has one. The line is
        // stored as a raw entry of that section, which is the kind of line that set steps over.
        if (last.empty() || last.back().value || !trim(last.back().raw).empty())
            last.push_back({{}, std::nullopt, {}});
    }
    m_sections.push_back({std::string(key), {}});
}

} // namespace vuro::settings
