/*
 * Turns the JSON of a panel file into a PanelFile, or into one text that says why it is refused.
 * Control runs downwards: read_panel_file parses the text and calls read_panel for each entry,
 * which calls read_control for each control, which calls read_column for each grid column. These
 * three wrap their JSON object in a Reader, which checks the type and range of a key as it fetches
 * it. What they find wrong travels up as a thrown Refusal that read_panel_file catches, so a file
 * is taken whole or not at all.
 */
#include "platform/panels/panel_file.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace vuro::panels {

namespace {

using nlohmann::json;

// Why the file is refused.
struct Refusal {
    // Complete with the place, such as the panel and control, since it becomes the caller's error
    // text unchanged.
    std::string why;
};

// Fetches checked values from one JSON object and puts m_where before every complaint. It keeps
// only a reference to the object, so the parsed document must outlive it. Keys that nobody asks
// for go unnoticed.
class Reader {
  public:
    Reader(const json& object, std::string where) : m_object(object), m_where(std::move(where)) {
        if (!m_object.is_object())
            fail("is not an object");
    }

    [[noreturn]] void fail(const std::string& why) const { throw Refusal{m_where + " " + why}; }

    bool has(const char* key) const { return m_object.contains(key); }

    // Without a fallback the key is required. The fallback is returned as it stands, without the
    // range check. A key that is present with the value null does not count as missing and is
    // refused.
    std::int64_t number(const char* key, std::int64_t low, std::int64_t high,
                        std::optional<std::int64_t> fallback = std::nullopt) const {
        auto it = m_object.find(key);
        if (it == m_object.end()) {
            if (!fallback)
                fail(std::string("has no \"") + key + "\"");
            return *fallback;
        }
        // A number written with a fraction, even 12.0, is refused here and not rounded.
        if (!it->is_number_integer())
            fail(std::string("\"") + key + "\" is not a whole number");
        auto value = it->get<std::int64_t>();
        if (value < low || value > high)
            fail(std::string("\"") + key + "\" is out of range");
        return value;
    }

    std::string text(const char* key, std::string fallback = {}) const {
        auto it = m_object.find(key);
        if (it == m_object.end())
            return fallback;
        if (!it->is_string())
            fail(std::string("\"") + key + "\" is not a text");
        return it->get<std::string>();
    }

    bool flag(const char* key) const {
        auto it = m_object.find(key);
        if (it == m_object.end())
            return false;
        if (!it->is_boolean())
            fail(std::string("\"") + key + "\" is not true or false");
        return it->get<bool>();
    }

    // Counts bytes, not letters: a letter outside ASCII takes two or more bytes in the JSON's
    // UTF-8 and is refused.
    char character(const char* key, char fallback) const {
        std::string value = text(key, std::string(1, fallback));
        if (value.size() != 1)
            fail(std::string("\"") + key + "\" is not one character");
        return value[0];
    }

    const json& array(const char* key) const {
        // Static, because a reference is returned: a missing key then reads as an empty list that
        // is still alive in the caller's loop.
        static const json empty = json::array();
        auto it = m_object.find(key);
        if (it == m_object.end())
            return empty;
        if (!it->is_array())
            fail(std::string("\"") + key + "\" is not a list");
        return *it;
    }

    const std::string& where() const { return m_where; }

  private:
    const json& m_object;
    std::string m_where;
};

// Upper limit for offsets, widths, state positions and row counts; small enough that adding two of
// them cannot overflow.
constexpr std::int64_t k_max_offset = 65535;

struct KindName {
    const char* name;
    ui::ControlKind kind;
};
// The words that "kind" may have. A control kind without an entry here cannot be used in a panel
// file.
constexpr KindName k_kinds[] = {
    {"label", ui::ControlKind::label},       {"group", ui::ControlKind::group},
    {"edit", ui::ControlKind::edit},         {"display", ui::ControlKind::display},
    {"check", ui::ControlKind::check},       {"button", ui::ControlKind::button},
    {"grid", ui::ControlKind::grid},         {"image", ui::ControlKind::image},
    {"embedded", ui::ControlKind::embedded},
};

GridColumn read_column(const json& entry, const std::string& where) {
    Reader r(entry, where + " column");
    return GridColumn{r.text("title"), static_cast<std::size_t>(r.number("at", 0, k_max_offset)),
                      static_cast<std::size_t>(r.number("width", 1, k_max_offset)),
                      static_cast<int>(r.number("w", 1, 32767)), r.flag("amount")};
}

// The panel's name, width and height must already be set: the name goes into the error texts, and
// the size bounds the control.
PanelControl read_control(const json& entry, const Panel& panel) {
    // Read by hand, because the Reader's error prefix needs the id before there is a Reader.
    // Anything unusable becomes an empty id; an entry that is no object is then refused by the
    // Reader's constructor, the rest by the check after it.
    std::string id = entry.is_object() && entry.contains("id") && entry["id"].is_string()
                         ? entry["id"].get<std::string>()
                         : std::string();
    Reader r(entry, "panel " + panel.name + ", control \"" + id + "\"");
    if (id.empty())
        r.fail("has no id");
    PanelControl control;
    control.id = id;
    std::string kind = r.text("kind");
    bool known = false;
    for (const KindName& k : k_kinds)
        if (kind == k.name) {
            control.kind = k.kind;
            known = true;
        }
    if (!known)
        r.fail("has the unknown kind \"" + kind + "\"");
    control.at = {
        static_cast<int>(r.number("x", 0, 32767)), static_cast<int>(r.number("y", 0, 32767)),
        static_cast<int>(r.number("w", 0, 32767)), static_cast<int>(r.number("h", 0, 32767))};
    // A control may touch the edge: in a panel 560 wide, x 380 with w 180 ends at 560 and passes,
    // w 181 does not. Each value is at most 32767, so the sums fit an int.
    if (control.at.x + control.at.w > panel.width || control.at.y + control.at.h > panel.height)
        r.fail("lies outside its panel");
    control.text = r.text("text");
    control.field = static_cast<int>(r.number("field", 0, 32767, 0));
    const json& data = r.array("data");
    // An empty list means the same as no "data" key: the control gets no data range.
    if (!data.empty()) {
        if (data.size() != 2 || !data[0].is_number_integer() || !data[1].is_number_integer())
            r.fail("\"data\" is not [offset, width]");
        auto offset = data[0].get<std::int64_t>();
        auto width = data[1].get<std::int64_t>();
        if (offset < 0 || width < 0)
            r.fail("has a negative data offset or width");
        // Keeps the sum of offset and width, which data_of compares with the size of the area, far
        // from wrapping.
        if (offset > k_max_offset || width > k_max_offset)
            r.fail("\"data\" is out of range");
        control.data = DataRange{static_cast<std::size_t>(offset), static_cast<std::size_t>(width)};
    }
    control.state = static_cast<std::size_t>(r.number("state", 0, k_max_offset, 0));
    control.in = r.text("in");
    control.mono = r.flag("mono");
    control.digits = r.flag("digits");
    for (const json& choice : r.array("choices")) {
        if (!choice.is_string())
            r.fail("has a choice that is not a text");
        control.choices.push_back(choice.get<std::string>());
    }
    control.on = r.character("on", 'Y');
    control.off = r.character("off", 'N');
    // Required for a button; for other kinds the key is not looked at and stays 0.
    if (control.kind == ui::ControlKind::button)
        control.key = static_cast<int>(r.number("key", 351, 358));
    control.rows = static_cast<std::size_t>(r.number("rows", 0, k_max_offset, 0));
    control.row_width = static_cast<std::size_t>(r.number("row_width", 0, k_max_offset, 0));
    control.states_per_row =
        static_cast<std::size_t>(r.number("states_per_row", 0, k_max_offset, 0));
    for (const json& column : r.array("columns")) {
        control.columns.push_back(read_column(column, r.where()));
        const GridColumn& c = control.columns.back();
        // grid_rows cuts cells by these numbers without checking again, so each column must end
        // inside its row: with row_width 40, at 30 and width 10 fit, width 11 does not. As
        // row_width defaults to 0 and a column is at least 1 wide, a grid with columns has to
        // state its row_width.
        if (c.at + c.width > control.row_width)
            r.fail("has a column outside its row");
    }
    control.folder = r.text("folder");
    if (control.kind == ui::ControlKind::embedded) {
        std::string name = r.text("class");
        if (name == "account_browser")
            control.embedded_class = EmbeddedClass::account_browser;
        else if (name == "signature_file_chooser")
            control.embedded_class = EmbeddedClass::signature_file_chooser;
        else
            r.fail("has the unknown class \"" + name + "\"");
    }
    return control;
}

// Reads the panel's own values first, then its controls, then checks what can only be judged
// across all controls.
Panel read_panel(const json& entry) {
    std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                           ? entry["name"].get<std::string>()
                           : std::string();
    Reader r(entry, "panel \"" + name + "\"");
    if (name.empty() || name.size() > 8)
        r.fail("has no name of 1 to 8 characters");
    // The limits of the panel's 16-bit members, so the casts below lose nothing. Position may be
    // negative, size may not.
    constexpr std::int64_t low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int16_t>::max();
    Panel panel;
    panel.name = name;
    // Must come before the controls, which are checked against this size.
    panel.height = static_cast<std::int16_t>(r.number("height", 0, high));
    panel.width = static_cast<std::int16_t>(r.number("width", 0, high));
    panel.row = static_cast<std::int16_t>(r.number("row", low, high, 0));
    panel.column = static_cast<std::int16_t>(r.number("column", low, high, 0));
    panel.title = r.text("title");
    std::set<std::string> ids;
    std::set<int> fields;
    for (const json& item : r.array("controls")) {
        PanelControl control = read_control(item, panel);
        std::string where = "panel " + name + ", control \"" + control.id + "\"";
        if (!ids.insert(control.id).second)
            throw Refusal{where + " repeats its id"};
        // Field 0 means none, so any number of controls may share it.
        if (control.field != 0 && !fields.insert(control.field).second)
            throw Refusal{where + " repeats field " + std::to_string(control.field)};
        panel.controls.push_back(std::move(control));
    }
    // A second pass, because a control may stand in the list before the group it names.
    for (const PanelControl& control : panel.controls) {
        if (control.in.empty())
            continue;
        auto group = std::find_if(panel.controls.begin(), panel.controls.end(),
                                  [&](const PanelControl& c) { return c.id == control.in; });
        if (group == panel.controls.end() || group->kind != ui::ControlKind::group)
            throw Refusal{"panel " + name + ", control \"" + control.id +
                          "\" names the unknown group \"" + control.in + "\""};
    }
    return panel;
}

} // namespace

// The name is stored as given and is not compared with anything in the file. An empty "panels"
// list is accepted and gives a file without panels.
PanelFileResult read_panel_file(const std::filesystem::path& path, std::string name) {
    std::ifstream in(path);
    if (!in)
        return {std::nullopt, "cannot be read"};
    // With false as the last argument the parser does not throw on bad syntax but returns a
    // discarded value, which the next check catches; an empty file ends there too.
    json text = json::parse(in, nullptr, false);
    if (text.is_discarded() || !text.is_object())
        return {std::nullopt, "is no JSON object"};
    auto panels = text.find("panels");
    if (panels == text.end() || !panels->is_array())
        return {std::nullopt, "has no \"panels\" list"};
    PanelFile file{std::move(name), {}};
    try {
        for (const json& entry : *panels)
            file.panels.push_back(read_panel(entry));
    } catch (const Refusal& refusal) {
        // Panels read before the faulty one are dropped with the local file.
        return {std::nullopt, refusal.why};
    }
    return {std::move(file), {}};
}

} // namespace vuro::panels
