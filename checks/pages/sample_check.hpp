// The sample check: one page of a form with placeholders in every field a check fills, so
// that the check stock can be lined up in the printer.
#pragma once

#include "checks/pages/page_image.hpp"

namespace vuro::checks {

PageImage format_sample_check(const FormSpec& form);

} // namespace vuro::checks
