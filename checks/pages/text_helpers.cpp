/*
 * Reorders YYMMDD dates for printing and adds the slashes; stub_date starts from the result of
 * date_mdy.
 */
#include "checks/pages/text_helpers.hpp"

#include "frame/text_helpers.hpp"

namespace vuro::checks {

std::string date_mdy(std::string_view yymmdd) {
    const std::string mdy = frame::convert_date_ymd_to_mdy(yymmdd);
    return mdy.substr(0, 2) + '/' + mdy.substr(2, 2) + '/' + mdy.substr(4, 2);
}

std::string stub_date(std::string_view yymmdd) {
    std::string date = date_mdy(yymmdd);
    // Only the first character is blanked, so "10/05/24" stays as it is.
    if (date[0] == '0')
        date[0] = ' ';
    return date;
}

} // namespace vuro::checks
