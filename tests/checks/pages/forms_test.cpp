/*
 * Holds the form tables to the fixed page layouts. One test walks each form's fields and stub
 * columns to prove that they fit together; the other pins single offsets for layouts 6, 8 and 9,
 * so that a shift which still tiles is noticed too.
 */
#include "checks/pages/forms.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vuro::checks {
namespace {

TEST(Forms, FieldsTileEachPage) {
    for (const FormSpec& form : check_forms()) {
        std::size_t at = 0;
        // Each field must start where the one before it ended, so a gap or an overlap fails at the
        // first field out of place. This relies on page_fields listing the fields in page order.
        for (const PageField& pf : page_fields(form)) {
            EXPECT_EQ(pf.field.offset, at)
                << form.form_id << ' ' << pf.part << '.' << pf.field.name;
            at = pf.field.end();
        }
        EXPECT_EQ(at, form.page_length) << form.form_id;
        for (const StubFields& stub : form.stubs)
            EXPECT_EQ(stub.lines.width, form.lines_per_stub * form.line_length) << form.form_id;
        std::size_t line_end = 0;
        for (const StubColumnSpec& c : form.line_columns) {
            // Columns, unlike page fields, may leave gaps between them; they may not overlap or
            // run past the line.
            EXPECT_GE(c.offset, line_end) << form.form_id;
            line_end = c.offset + c.width;
        }
        EXPECT_LE(line_end, form.line_length) << form.form_id;
    }
}

TEST(Forms, LayoutCodesAndOffsets) {
    struct Expect {
        char code;
        const char* form_id;
        std::size_t length, vendor_2, payee_2, date_2, number_2, lines_1, lines_2, face;
    };
    const Expect cases[] = {
        {'6', "MCRVSN", 2769, 1748, 1754, 1789, 1797, 55, 1803, 1021},
        {'8', "MCRVN2", 2349, 1538, 1544, 1579, 1587, 55, 1593, 811},
        {'9', "BLNCHK3", 2963, 1236, 1171, 1206, 1230, 121, 1242, 2242 + 6},
    };
    for (const Expect& e : cases) {
        const FormSpec& form = form_for_layout(e.code);
        EXPECT_EQ(form.form_id, e.form_id);
        EXPECT_EQ(form.page_length, e.length);
        EXPECT_EQ(form.stubs[1].vendor_number.offset, e.vendor_2) << e.form_id;
        EXPECT_EQ(form.stubs[1].payee_name.offset, e.payee_2) << e.form_id;
        EXPECT_EQ(form.stubs[1].check_date.offset, e.date_2) << e.form_id;
        EXPECT_EQ(form.stubs[1].check_number.offset, e.number_2) << e.form_id;
        EXPECT_EQ(form.stubs[0].lines.offset, e.lines_1) << e.form_id;
        EXPECT_EQ(form.stubs[1].lines.offset, e.lines_2) << e.form_id;
        EXPECT_EQ(form.face.bank_line_1.offset, e.face) << e.form_id;
    }
    EXPECT_FALSE(form_for_layout('9').face.vendor_number);
    // 1021 + 663 = 1684; with the line's 64 positions that reaches 1748, where the second stub
    // starts. On layout 9, 2242 + 657 + 64 = 2963, the page's end.
    EXPECT_EQ(form_for_layout('6').face.micr_line.offset, 1021u + 663);
    EXPECT_EQ(form_for_layout('9').face.micr_line.offset, 2242u + 657);
    EXPECT_THROW(form_for_layout('1'), std::invalid_argument);
}

} // namespace
} // namespace vuro::checks
