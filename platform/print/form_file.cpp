/*
 * Parses the JSON form file into a FormFile and refuses it as a whole at the first fault.
 * read_form_file loads the text, parse_form_file takes the fonts and then the forms, and read_form
 * builds one Form with helpers for fields, the MICR line and images. A Reader wraps a JSON object
 * on the way: it converts inches to mils, checks ranges and puts the object's place in front of
 * its errors. The order matters: fonts must be stored before a form is read, and a form's page
 * length and defaults before its fields.
 */
#include "platform/print/form_file.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace vuro::print {

namespace {

using nlohmann::json;

// Reads the members of one JSON object, naming the object in every error.
class Reader {
  public:
    Reader(const json& object, std::string where) : m_object(object), m_where(std::move(where)) {
        if (!m_object.is_object())
            fail("is not an object");
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw FormFileError(m_where + ": " + what);
    }
    const std::string& where() const { return m_where; }

    bool has(const char* key) const { return m_object.contains(key); }
    const json& member(const char* key) const {
        auto it = m_object.find(key);
        if (it == m_object.end())
            fail(std::string("has no \"") + key + "\"");
        return *it;
    }
    double number(const char* key) const {
        const json& value = member(key);
        if (!value.is_number())
            fail(std::string("\"") + key + "\" is not a number");
        return value.get<double>();
    }
    double number_or(const char* key, double fallback) const {
        return has(key) ? number(key) : fallback;
    }
    std::size_t count(const char* key) const {
        const json& value = member(key);
        // The parser stores whole numbers without a minus sign as unsigned; -1 and 6.0 have other
        // types and are refused.
        if (!value.is_number_unsigned())
            fail(std::string("\"") + key + "\" is not a whole number of 0 or more");
        return value.get<std::size_t>();
    }
    std::string text(const char* key) const {
        const json& value = member(key);
        if (!value.is_string())
            fail(std::string("\"") + key + "\" is not a string");
        return value.get<std::string>();
    }
    std::string text_or(const char* key, std::string fallback) const {
        return has(key) ? text(key) : fallback;
    }
    // Inches into mils; 0 to 32.767 inches, so that a position fits a block's signed word.
    Mils inches(const char* key) const { return to_mils(number(key), key); }
    Mils to_mils(double inches, const char* key) const {
        // Written as a negated range so that a NaN would fail as well.
        if (!(inches >= 0 && inches <= 32.767))
            fail(std::string("\"") + key + "\" is not between 0 and 32.767 inches");
        // Rounds instead of cutting off, so that a product just below a whole mil does not lose
        // one; 0.1875 inches become 187.5 and then 188.
        return static_cast<Mils>(std::lround(inches * 1000));
    }
    Point point() const { return {inches("x"), inches("y")}; }
    Point pair(const char* key) const {
        const json& value = member(key);
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
            !value[1].is_number())
            fail(std::string("\"") + key + "\" is not a pair of numbers [x, y]");
        return {to_mils(value[0].get<double>(), key), to_mils(value[1].get<double>(), key)};
    }
    double positive(const char* key, double value) const {
        if (!(value > 0))
            fail(std::string("\"") + key + "\" is not above 0");
        return value;
    }
    const json& array_or_empty(const char* key) const {
        // Static, because the caller gets a reference that has to outlive this call when the key
        // is absent.
        static const json k_empty = json::array();
        if (!has(key))
            return k_empty;
        const json& value = member(key);
        if (!value.is_array())
            fail(std::string("\"") + key + "\" is not an array");
        return value;
    }

  private:
    // A reference into the parsed tree, not a copy: the JSON value must outlive the Reader.
    const json& m_object;
    std::string m_where;
};

// What the text readers need besides their own JSON object: the fonts already read and the form's
// defaults. An empty font or a size of 0 means that the form gives no default.
struct FormContext {
    const FormFile& file;
    std::string default_font;
    double default_size;
};

// The item's own font goes before the form's default. Either must be a name from "fonts", so a
// form cannot refer to a font that has no pattern.
std::string known_font(const Reader& r, const FormContext& context) {
    std::string font = r.text_or("font", context.default_font);
    if (font.empty())
        r.fail("has no \"font\" and its form no default font");
    if (!context.file.fonts.contains(font))
        r.fail("font \"" + font + "\" is not in \"fonts\"");
    return font;
}

void check_slice(const Reader& r, std::size_t offset, std::size_t width, const Form& form) {
    if (width == 0)
        r.fail("\"width\" is 0");
    // The first test keeps the subtraction from wrapping below 0, and offset + width is not formed
    // because it could overflow. With a page length of 2769 and an offset of 2700, a width of up
    // to 69 fits.
    if (offset > form.page_length || width > form.page_length - offset)
        r.fail("lies outside the page image of " + std::to_string(form.page_length) + " bytes");
}

TextField read_field(const Reader& r, const Form& form, const FormContext& context) {
    TextField f;
    f.name = r.text("name");
    f.offset = r.count("offset");
    f.width = r.count("width");
    check_slice(r, f.offset, f.width, form);
    f.at = r.point();
    f.font = known_font(r, context);
    // Without a size here or in the defaults the value is 0, which positive() refuses.
    f.size = r.positive("size", r.number_or("size", context.default_size));
    f.lines = r.has("lines") ? r.count("lines") : 1;
    // The test for 0 comes first because the remainder divides by it, as line_length() does later.
    // A width of 900 in 12 lines gives 75 characters each; 13 lines would be refused.
    if (f.lines == 0 || f.width % f.lines != 0)
        r.fail("\"width\" is not a whole number of lines");
    // A field of one line needs no spacing: the key is not read and the value stays 0.
    if (f.lines > 1)
        f.line_spacing = r.inches("line_spacing");
    return f;
}

MicrField read_micr(const Reader& r, const Form& form, const FormContext& context) {
    MicrField m;
    m.offset = r.count("offset");
    m.width = r.count("width");
    check_slice(r, m.offset, m.width, form);
    m.at = r.point();
    m.font = known_font(r, context);
    return m;
}

ImageField read_image(const Reader& r) {
    ImageField image;
    image.number = static_cast<int>(r.count("number"));
    if (image.number < 1 || image.number > 32767)
        r.fail("\"number\" is not 1 to 32767");
    image.at = r.point();
    image.width = r.inches("width");
    image.height = r.inches("height");
    // Tested after the conversion to mils, so a size such as 0.0004 inches, which rounds to 0, is
    // refused too.
    if (image.width == 0 || image.height == 0)
        r.fail("has no size");
    // Without a file name the image is blank until another file is set.
    image.file = r.text_or("file", "(blank).bmp");
    return image;
}

Form read_form(const std::string& id, const json& object, const FormFile& file) {
    Reader r(object, "form " + id);
    Form form;
    form.id = id;
    if (id.empty() || id.size() > 8)
        r.fail("its id is not 1 to 8 characters");
    Reader page(r.member("page"), r.where() + ": page");
    form.page_width = page.inches("width");
    form.page_height = page.inches("height");
    if (form.page_width == 0 || form.page_height == 0)
        page.fail("has no size");
    // Already in thousandths of an inch, unlike the page size: 325 is kept as 325, while a width
    // of 8.5 becomes 8500.
    form.vertical_offset = static_cast<Mils>(r.count("vertical_offset"));
    form.page_length = r.count("page_length");
    form.field_words = r.count("field_words");
    if (form.page_length == 0)
        r.fail("\"page_length\" is 0");

    // Stays at "no default" when the form has no "defaults"; an item that gives neither font nor
    // size then fails in its own reader.
    FormContext context{file, "", 0};
    if (r.has("defaults")) {
        Reader defaults(r.member("defaults"), r.where() + ": defaults");
        context.default_font = defaults.text_or("font", "");
        context.default_size = defaults.number_or("size", 0);
    }
    for (const json& item : r.array_or_empty("fields")) {
        // The item is not in the vector yet, so size() + 1 is its place counted from 1, as error
        // messages name it.
        Reader f(item, r.where() + ": field " + std::to_string(form.fields.size() + 1));
        form.fields.push_back(read_field(f, form, context));
    }
    if (r.has("micr"))
        form.micr = read_micr(Reader(r.member("micr"), r.where() + ": micr"), form, context);
    // Image numbers must be unique within a form, since Form::image looks an image up by number
    // and stops at the first match.
    std::set<int> numbers;
    for (const json& item : r.array_or_empty("images")) {
        Reader f(item, r.where() + ": image " + std::to_string(form.images.size() + 1));
        form.images.push_back(read_image(f));
        if (!numbers.insert(form.images.back().number).second)
            f.fail("its number is taken");
    }
    for (const json& item : r.array_or_empty("captions")) {
        Reader c(item, r.where() + ": caption " + std::to_string(form.captions.size() + 1));
        form.captions.push_back({c.text("text"), c.point(), known_font(c, context),
                                 c.positive("size", c.number_or("size", context.default_size))});
    }
    // The form's "lines" are drawn strokes and go to rules; they have nothing to do with the
    // "lines" count of a text field.
    for (const json& item : r.array_or_empty("lines")) {
        Reader l(item, r.where() + ": line " + std::to_string(form.rules.size() + 1));
        form.rules.push_back(
            {l.pair("from"), l.pair("to"), l.positive("weight", l.number("weight"))});
    }
    for (const json& item : r.array_or_empty("boxes")) {
        Reader b(item, r.where() + ": box " + std::to_string(form.boxes.size() + 1));
        form.boxes.push_back({b.point(), b.inches("width"), b.inches("height"),
                              b.positive("weight", b.number("weight"))});
    }
    return form;
}

} // namespace

// Returns a pointer into the vector so that the caller can change the field in place; it is valid
// until images is changed in size. Null when the form has no image of that number.
ImageField* Form::image(int number) {
    for (ImageField& field : images)
        if (field.number == number)
            return &field;
    return nullptr;
}

// The map's std::less<> compares keys with a string_view directly, without building a string. The
// result points into this FormFile and must not outlive it; null stands for an unknown id.
const Form* FormFile::find(std::string_view id) const {
    auto it = forms.find(id);
    return it == forms.end() ? nullptr : &it->second;
}

FormFile parse_form_file(std::string_view json_text) {
    // With exceptions switched off the parser returns a discarded value for bad JSON, so the fault
    // can be reported as a FormFileError. The tree stays alive here while the Readers refer to it.
    json root = json::parse(json_text, nullptr, false);
    if (root.is_discarded())
        throw FormFileError("the form file is not JSON");
    Reader r(root, "the form file");
    FormFile file;
    const json& fonts = r.member("fonts");
    if (!fonts.is_object())
        r.fail("\"fonts\" is not an object");
    for (const auto& [name, pattern] : fonts.items()) {
        if (!pattern.is_string() || pattern.get<std::string>().empty())
            r.fail("font \"" + name + "\" is not a fontconfig pattern");
        file.fonts.emplace(name, pattern.get<std::string>());
    }
    const json& forms = r.member("forms");
    if (!forms.is_object() || forms.empty())
        r.fail("\"forms\" holds no form");
    // read_form checks font names against file.fonts, so this loop has to follow the one above.
    for (const auto& [id, form] : forms.items())
        file.forms.emplace(id, read_form(id, form, file));
    return file;
}

FormFile read_form_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FormFileError("cannot read the form file " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // An empty file gives an empty text, which the parser refuses as not being JSON.
        return parse_form_file(text.str());
    } catch (const FormFileError& e) {
        // Puts the path before the place, as in: PRINT.PAN: form MCRVSN: field 2: "width" is 0.
        throw FormFileError(path.string() + ": " + e.what());
    }
}

} // namespace vuro::print
