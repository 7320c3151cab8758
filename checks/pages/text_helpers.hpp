// The dates of the check pages.
#pragma once

#include <string>
#include <string_view>

namespace vuro::checks {

// A six-character date YYMMDD as "MM/DD/YY"; the characters are not checked.
std::string date_mdy(std::string_view yymmdd);
// As date_mdy, with a blank in place of a leading "0" of the month (" 3/05/24").
std::string stub_date(std::string_view yymmdd);

} // namespace vuro::checks
