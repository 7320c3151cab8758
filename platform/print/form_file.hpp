// The form file ("PRINT.PAN"): a JSON file in the installation folder that places the fields
// of each form's page image on paper.
//
//   {
//     "fonts": {"mono": "DejaVu Sans Mono", "sans-bold": "DejaVu Sans:bold"},
//     "forms": {
//       "MCRVSN": {
//         "page": {"width": 8.5, "height": 11},       inches
//         "vertical_offset": 325,                      the printer offset that prints the form
//                                                      as laid out (thousandths of an inch)
//         "page_length": 2769, "field_words": 178,     L and N of the form's page block
//         "defaults": {"font": "mono", "size": 9},     for fields without their own
//         "fields": [
//           {"name": "stub1.payee_name", "offset": 6, "width": 35, "x": 1.0, "y": 0.5},
//           {"name": "stub1.lines", "offset": 55, "width": 900, "x": 0.5, "y": 0.8,
//            "lines": 12, "line_spacing": 0.16}, ...],
//         "micr": {"offset": 1684, "width": 64, "x": 0.0625, "y": 7.146, "font": "mono"},
//         "images": [{"number": 77, "x": 5.2, "y": 5.7, "width": 2.8, "height": 0.45,
//                     "file": "(blank).bmp"}],
//         "captions": [{"text": "PAY", "x": 0.3, "y": 8.6, "font": "sans-bold", "size": 8}],
//         "lines": [{"from": [5.0, 10.3], "to": [8.0, 10.3], "weight": 0.75}],
//         "boxes": [{"x": 6.3, "y": 8.4, "width": 1.9, "height": 0.3, "weight": 0.75}]
//       }
//     }
//   }
//
// Positions are inches from the page's top left corner; a text's y is its baseline, the MICR
// line's y the bottom of its characters, an image's or a box's y its top edge. Font sizes and
// line weights are points. A "fonts" value is a fontconfig pattern of a TrueType font. A field
// of several "lines" holds lines of width / lines characters each. The MICR field prints its
// characters in E-13B at 8 to the inch ("A" transit, "B" amount, "C" on-us, "D" dash).
// Captions, lines and boxes are the static print of blank stock.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::print {

// Geometry is kept in thousandths of an inch ("mils"), the unit of the blocks.
using Mils = int;

struct Point {
    Mils x = 0;
    Mils y = 0;
};

struct TextField {
    std::string name;
    std::size_t offset = 0;
    std::size_t width = 0;
    Point at;
    std::string font;
    double size = 0; // points
    std::size_t lines = 1;
    Mils line_spacing = 0;

    std::size_t line_length() const { return width / lines; }
};

struct MicrField {
    std::size_t offset = 0;
    std::size_t width = 0;
    Point at;
    std::string font; // of the invisible copy of the line
};

struct ImageField {
    int number = 0;
    Point at;
    Mils width = 0;
    Mils height = 0;
    std::string file; // a file name in "MSIGNED\"; "(blank).bmp" prints nothing
};

struct Caption {
    std::string text;
    Point at;
    std::string font;
    double size = 0;
};

struct Rule {
    Point from;
    Point to;
    double weight = 0; // points
};

struct Box {
    Point at;
    Mils width = 0;
    Mils height = 0;
    double weight = 0;
};

struct Form {
    std::string id;
    Mils page_width = 0;
    Mils page_height = 0;
    Mils vertical_offset = 0;
    std::size_t page_length = 0;
    std::size_t field_words = 0;
    std::vector<TextField> fields;
    std::optional<MicrField> micr;
    std::vector<ImageField> images;
    std::vector<Caption> captions;
    std::vector<Rule> rules;
    std::vector<Box> boxes;

    ImageField* image(int number);
};

struct FormFile {
    std::map<std::string, std::string, std::less<>> fonts; // font name -> fontconfig pattern
    std::map<std::string, Form, std::less<>> forms;        // by form id

    const Form* find(std::string_view id) const;
};

// A form file that cannot be read or does not hold valid forms; the message says where.
class FormFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws FormFileError.
FormFile parse_form_file(std::string_view json_text);
FormFile read_form_file(const std::filesystem::path& path);

} // namespace vuro::print
