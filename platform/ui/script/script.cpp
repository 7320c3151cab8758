/*
 * Turns script text into a list of steps and refuses the first line that is not one. The text is
 * cut into lines and each line into words, with a note of which words were quoted; the words are
 * then matched against a table of step shapes whose pattern letters decide how each argument is
 * checked and which field of the step it fills. Errors in a line are thrown as ScriptError with
 * the line number, and reading from a file puts the path in front. Only the form of a step is
 * checked here, not whether the window or control it names exists.
 */
#include "platform/ui/script/script.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace vuro::ui {

namespace {

constexpr std::array<std::pair<Key, std::string_view>, 5> k_keys{{
    {Key::enter, "Enter"},
    {Key::escape, "Esc"},
    {Key::tab, "Tab"},
    {Key::shift_tab, "ShiftTab"},
    {Key::f4, "F4"},
}};

// Splits a line into words; a word in double quotes may hold blanks and the escapes \" \\.
// `quoted` tells which words were quoted.
struct Words {
    // The two vectors grow together: entry i of `quoted` belongs to entry i of `text`.
    std::vector<std::string> text;
    std::vector<bool> quoted;
};

// A closing quote ends its word even without a blank after it, so "a"b gives the quoted word a and
// the plain word b. `number` serves only the error message.
Words split(std::string_view line, std::size_t number) {
    Words words;
    std::size_t at = 0;
    while (at < line.size()) {
        char c = line[at];
        // The file is read in binary and cut at the line feed alone, so a line may still end in a
        // carriage return; taking it as a blank keeps it out of the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            // Reached only where a word could begin: a#b stays one word, and a # inside quotes is
            // text.
            break;
        } else if (c == '"') {
            std::string word;
            ++at;
            bool closed = false;
            while (at < line.size()) {
                char d = line[at++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // Taking the second character here keeps an escaped quote from closing the text. A
                // backslash before any other character stays in the word, so "C:\temp" keeps its
                // backslash.
                if (d == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\'))
                    d = line[at++];
                word += d;
            }
            if (!closed)
                throw ScriptError("line " + std::to_string(number) +
                                  ": a text has no closing quote");
            words.text.push_back(std::move(word));
            words.quoted.push_back(true);
        } else {
            std::size_t end = line.find_first_of(" \t\r", at);
            if (end == std::string_view::npos)
                end = line.size();
            words.text.emplace_back(line.substr(at, end - at));
            words.quoted.push_back(false);
            at = end;
        }
    }
    return words;
}

// The length of `arguments` is also the number of words the step takes after its name.
struct Shape {
    std::string_view word;
    StepKind kind;
    // Word patterns after the first: 'n' a name, 'q' a quoted text, 'r' a row, 'k' a key,
    // 'l' a letter or digit, 'a' an answer.
    std::string_view arguments;
};

// The "hidden" and "protected" forms of expect have no entry, because parse_line picks them out
// before it searches here.
constexpr std::array<Shape, 15> k_shapes{{
    {"window", StepKind::window, "n"},
    {"type", StepKind::type, "nq"},
    {"tick", StepKind::tick, "n"},
    {"untick", StepKind::untick, "n"},
    {"select", StepKind::select, "nr"},
    {"key", StepKind::key, "k"},
    {"alt", StepKind::alt, "l"},
    {"click", StepKind::click, "n"},
    {"press", StepKind::press, "n"},
    {"close", StepKind::close, ""},
    {"finish", StepKind::finish, "nq"},
    {"rebuild", StepKind::rebuild, ""},
    {"expect", StepKind::expect_text, "nq"},
    {"box", StepKind::box, "qa"},
    {"snap", StepKind::snap, "n"},
}};

// The whole word must be the number: "12x" is refused because parsing stops at the x, and a value
// too large for int is refused too. "-1" passes, so a caller with a lower bound has to check it.
std::optional<int> number_of(std::string_view word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// Needs at least one word; parse_script skips lines that have none.
Step parse_line(const Words& words, std::size_t number) {
    // Builds the exception and leaves the throwing to the caller, as in `throw fail(...)`.
    auto fail = [&](const std::string& why) {
        return ScriptError("line " + std::to_string(number) + ": " + why);
    };
    const std::string& first = words.text[0];
    if (words.quoted[0])
        throw fail("a step begins with its name");
    Step step;
    step.line = number;
    // The third word must be unquoted here. With a quoted one, expect hidden "x" goes on to the
    // table and expects the text x in a control with the id hidden.
    if (first == "expect" && words.text.size() == 3 && !words.quoted[1] &&
        (words.text[1] == "hidden" || words.text[1] == "protected") && !words.quoted[2]) {
        step.kind =
            words.text[1] == "hidden" ? StepKind::expect_hidden : StepKind::expect_protected;
        step.target = words.text[2];
        return step;
    }
    for (const Shape& shape : k_shapes) {
        if (shape.word != first)
            continue;
        if (words.text.size() != shape.arguments.size() + 1)
            throw fail("\"" + first + "\" takes " + std::to_string(shape.arguments.size()) +
                       " argument(s)");
        step.kind = shape.kind;
        for (std::size_t i = 0; i < shape.arguments.size(); ++i) {
            const std::string& word = words.text[i + 1];
            bool quoted = words.quoted[i + 1];
            switch (shape.arguments[i]) {
            case 'n':
                if (quoted || word.empty())
                    throw fail("a name is written without quotes");
                step.target = word;
                break;
            case 'q':
                if (!quoted)
                    throw fail("a text is written in double quotes");
                step.text = word;
                break;
            case 'r': {
                std::optional<int> row = quoted ? std::nullopt : number_of(word);
                if (!row || *row < 1)
                    throw fail("a row is a number from 1");
                // The check for at least 1 comes first, so the cast to an unsigned type cannot
                // wrap.
                step.row = static_cast<std::size_t>(*row);
                break;
            }
            case 'k': {
                auto it = std::find_if(k_keys.begin(), k_keys.end(),
                                       [&](const auto& key) { return key.second == word; });
                if (quoted || it == k_keys.end())
                    throw fail("unknown key \"" + word + "\"");
                step.key = it->first;
                break;
            }
            case 'l':
                if (quoted || word.size() != 1 ||
                    !std::isalnum(static_cast<unsigned char>(word[0])))
                    throw fail("a letter is one letter or digit");
                step.text = word;
                break;
            case 'a': {
                std::optional<int> answer = quoted ? std::nullopt : number_of(word);
                if (!answer)
                    throw fail("a box answer is a number");
                step.answer = *answer;
                break;
            }
            }
        }
        return step;
    }
    throw fail("unknown step \"" + first + "\"");
}

} // namespace

std::string_view key_name(Key key) {
    for (const auto& [k, name] : k_keys)
        if (k == key)
            return name;
    return "?";
}

Script parse_script(std::string_view text) {
    Script script;
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline `end` is npos: the line was the whole rest, and removing all of
        // it ends the loop. Otherwise the newline goes with its line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // file.
        ++number;
        Words words = split(line, number);
        if (!words.text.empty())
            script.steps.push_back(parse_line(words, number));
    }
    return script;
}

Script read_script(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError("cannot read the script " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse_script(text.str());
    } catch (const ScriptError& error) {
        throw ScriptError(path.string() + ", " + error.what());
    }
}

} // namespace vuro::ui
