// The form file: the shipped check forms against the check pages, and what a broken form
// file is told.
#include "platform/print/form_file.hpp"
#include "print_fixture.hpp"

#include <gtest/gtest.h>

#ifdef VURO_WITH_CHECK_FORMS
#include "checks/pages/forms.hpp"
#endif

#include <set>

namespace vuro::print {
namespace {

using namespace testing;

#ifdef VURO_WITH_CHECK_FORMS
// Every field of each check page is placed on paper under the same offset and width, and
// nothing else is.
TEST(ShippedForms, PlaceEveryFieldOfTheCheckPages) {
    // Forms are checked one by one, with the form id traced, so a mismatch shows which form it
    // belongs to.
    for (const checks::FormSpec& spec : checks::check_forms()) {
        SCOPED_TRACE(spec.form_id);
        // A missing form ends the whole test here, because the lines below read through the
        // pointer.
        const Form* form = shipped_forms().find(spec.form_id);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->page_length, spec.page_length);
        // Comparing two sets of (name, offset, width) works in both directions: a field that was
        // left out, an extra one, or one with a shifted offset or changed width makes them differ.
        // Order in the form file plays no part.
        std::set<std::tuple<std::string, std::size_t, std::size_t>> expected, placed;
        // A page field is known by its part and name joined with a dot, the way the form file
        // names it.
        for (const checks::PageField& f : checks::page_fields(spec))
            expected.emplace(std::string(f.part) + "." + std::string(f.field.name), f.field.offset,
                             f.field.width);
        for (const TextField& f : form->fields)
            placed.emplace(f.name, f.offset, f.width);
        // The MICR line is held in its own member rather than among the fields, so it is added by
        // hand under the name the check page gives it. Without this the set would be one entry
        // short.
        ASSERT_TRUE(form->micr.has_value());
        placed.emplace("face.micr_line", form->micr->offset, form->micr->width);
        EXPECT_EQ(placed, expected);
        // The stub tables hold the stub lines of the form.
        for (const TextField& f : form->fields)
            if (f.name.ends_with(".lines")) {
                // A table field spans several printed lines in one run of bytes, so equal offset
                // and width alone would not show that it is split in the right places.
                EXPECT_EQ(f.lines, spec.lines_per_stub);
                EXPECT_EQ(f.line_length(), spec.line_length);
            }
    }
}
#endif

// Compares fixed facts of three forms, with lengths in thousandths of an inch: 8500 by 11000 is
// 8.5 by 11 inch paper.
TEST(ShippedForms, MicrFormsCarryTheirSignatureFieldsOnLetterPaper) {
    struct Expected {
        const char* id;
        std::size_t field_words;
        std::vector<int> images;
    };
    // BLNCHK3 expects no image fields, so its list is empty and the image loop below does nothing
    // for it.
    for (const Expected& e : {Expected{"MCRVSN", 178, {77, 78}}, Expected{"MCRVN2", 118, {83, 84}},
                              Expected{"BLNCHK3", 171, {}}}) {
        SCOPED_TRACE(e.id);
        const Form& form = *shipped_forms().find(e.id);
        EXPECT_EQ(form.page_width, 8500);
        EXPECT_EQ(form.page_height, 11000);
        EXPECT_EQ(form.vertical_offset, 325);
        EXPECT_EQ(form.field_words, e.field_words);
        // Numbers are gathered in form order and compared as a vector, so a swapped pair such as
        // 78, 77 fails too.
        std::vector<int> numbers;
        for (const ImageField& image : form.images) {
            numbers.push_back(image.number);
            EXPECT_EQ(image.file, "(blank).bmp");
            // Above the MICR band, the bottom 5/8 inch of the check.
            EXPECT_LE(image.at.y + image.height, form.micr->at.y + 188 - 625);
        }
        EXPECT_EQ(numbers, e.images);
        // 64 characters at 8 to the inch in MICR positions 65 to 2: the last one's cell ends
        // 5/16 + 1/8 inch from the right edge of the paper.
        EXPECT_NEAR(8500 - (form.micr->at.x + 64 * 125), 437.5, 1);
        // Captions are expected on BLNCHK3 and on neither of the others. The string_view makes
        // this a comparison of text rather than of pointers.
        EXPECT_EQ(form.captions.empty(), std::string_view(e.id) != "BLNCHK3");
    }
}

TEST(FormFile, ErrorsNameWhatIsWrong) {
    const std::string fonts = R"("fonts": {"mono": "DejaVu Sans Mono"})";
    // Wraps a fragment in an otherwise complete form F with a page image of 100 bytes, so the
    // fragment is what each error is about. The closing braces end the form, the forms object and
    // the file.
    const auto file = [&](const std::string& form) {
        return "{" + fonts + R"(, "forms": {"F": {"page": {"width": 8.5, "height": 11},
               "vertical_offset": 325, "page_length": 100, "field_words": 0, )" +
               form + "}}}";
    };
    struct Case {
        const char* id;
        std::string text;
        const char* message;
    };
    // The numbers sit just past a limit where one exists. In 2.1 the field ends at 95 + 6 = 101,
    // one byte beyond the 100 of the page; in 2.3 a width of 10 does not divide into 3 lines; in
    // 3.2 the MICR line ends at 50 + 64 = 114.
    const Case cases[] = {
        {"1.1", "[1, 2", "not JSON"},
        {"1.2", R"({"forms": {}})", "has no \"fonts\""},
        {"1.3", "{" + fonts + R"(, "forms": {}})", "holds no form"},
        {"2.1", file(R"("fields": [{"name": "a", "offset": 95, "width": 6, "x": 1, "y": 1,
                     "font": "mono", "size": 9}])"),
         "form F: field 1: lies outside the page image of 100 bytes"},
        {"2.2", file(R"("fields": [{"name": "a", "offset": 0, "width": 6, "x": 1, "y": 1,
                     "font": "ocr", "size": 9}])"),
         "font \"ocr\" is not in \"fonts\""},
        {"2.3", file(R"("fields": [{"name": "a", "offset": 0, "width": 10, "x": 1, "y": 1,
                     "font": "mono", "size": 9, "lines": 3, "line_spacing": 0.2}])"),
         "not a whole number of lines"},
        {"2.4", file(R"("fields": [{"name": "a", "offset": 0, "width": 6, "x": -1, "y": 1,
                     "font": "mono", "size": 9}])"),
         "\"x\" is not between 0 and 32.767 inches"},
        {"2.5", file(R"("fields": [{"name": "a", "offset": 0, "width": 6, "x": 1, "y": 1,
                     "font": "mono"}])"),
         "\"size\" is not above 0"},
        {"3.1", file(R"("images": [{"number": 77, "x": 1, "y": 1, "width": 1, "height": 1},
                     {"number": 77, "x": 1, "y": 2, "width": 1, "height": 1}])"),
         "form F: image 2: its number is taken"},
        {"3.2", file(R"("micr": {"offset": 50, "width": 64, "x": 0.2, "y": 3, "font": "mono"})"),
         "form F: micr: lies outside"},
        {"4.1", file(R"("lines": [{"from": [1], "to": [2, 2], "weight": 1}])"),
         "\"from\" is not a pair of numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        try {
            parse_form_file(c.text);
            // Reached only when parsing did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const FormFileError& e) {
            // The expected text may stand anywhere in the message, so a case can leave out the
            // form and field prefix. The full message is shown on a mismatch.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Inches become whole thousandths, with halves rounded up: 0.1875 gives 187.5 and so 188, and
// 1.0005 gives 1001. The field names no font or size and takes both from "defaults".
TEST(FormFile, DefaultsAndInchesToThousandths) {
    const FormFile file = parse_form_file(R"({"fonts": {"mono": "DejaVu Sans Mono"},
        "forms": {"F": {"page": {"width": 8.5, "height": 3.667}, "vertical_offset": 325,
        "page_length": 20, "field_words": 4, "defaults": {"font": "mono", "size": 9},
        "fields": [{"name": "a", "offset": 2, "width": 10, "x": 0.1875, "y": 1.0005,
                    "lines": 2, "line_spacing": 0.18}],
        "images": [{"number": 5, "x": 1, "y": 2, "width": 3, "height": 0.5}]}}})");
    const Form& form = *file.find("F");
    EXPECT_EQ(form.page_height, 3667);
    const TextField& field = form.fields.at(0);
    EXPECT_EQ(field.at.x, 188);
    EXPECT_EQ(field.at.y, 1001);
    EXPECT_EQ(field.font, "mono");
    EXPECT_EQ(field.size, 9);
    // The width covers all lines together: 10 bytes over 2 lines leave 5 for each.
    EXPECT_EQ(field.line_length(), 5u);
    EXPECT_EQ(field.line_spacing, 180);
    // The image entry names no file, so the parser fills in this name.
    EXPECT_EQ(form.images.at(0).file, "(blank).bmp");
    // An unknown form id gives a null pointer, not an exception.
    EXPECT_EQ(file.find("G"), nullptr);
}

} // namespace
} // namespace vuro::print
