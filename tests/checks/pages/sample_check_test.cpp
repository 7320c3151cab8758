/*
 * Formats the sample check of each form, compares its dump with the golden file "sample_" plus
 * form id, and checks the 64-position MICR line, which is blank on layout 9.
 */
#include "checks/pages/sample_check.hpp"

#include "tests/checks/pages/fixtures.hpp"

#include <gtest/gtest.h>

namespace vuro::checks {
namespace {

TEST(SampleCheck, OnePagePerForm) {
    for (const FormSpec& form : check_forms()) {
        const PageImage page = format_sample_check(form);
        testing::expect_golden("sample_" + std::string(form.form_id), dump_page(page));
        const std::string_view micr = page.text(form.face.micr_line);
        if (form.layout_code == '9')
            EXPECT_EQ(micr, std::string(64, ' '));
        else
            EXPECT_EQ(micr, std::string(22, ' ') + "A999999999A" + std::string(31, ' '));
    }
}

} // namespace
} // namespace vuro::checks
