/*
 * Formats dates, numbers and text for check pages by plain character handling, without validating
 * the dates.
 */
#include "checks/text_helpers.hpp"

#include "records/codec.hpp"

namespace vuro::checks {

std::string date_mdy(std::string_view yymmdd) {
    std::string date(yymmdd.substr(0, 6));
    // Padding a short date to six characters keeps the substr calls below from throwing; "240305"
    // comes out as "03/05/24".
    date.resize(6, ' ');
    return date.substr(2, 2) + '/' + date.substr(4, 2) + '/' + date.substr(0, 2);
}

std::string stub_date(std::string_view yymmdd) {
    std::string date = date_mdy(yymmdd);
    if (date[0] == '0')
        date[0] = ' ';
    return date;
}

std::string drop_leading_zeros(std::string_view number) {
    std::string out(number);
    if (number.size() != 6 || !records::is_digits(number))
        return out;
    std::size_t zeros = out.find_first_not_of('0');
    // All zeros: the count becomes 6, so substr(6) is empty and six blanks are returned.
    if (zeros == std::string::npos)
        zeros = out.size();
    return out.substr(zeros) + std::string(zeros, ' ');
}

std::string squeeze_spaces(std::string_view input, std::size_t length) {
    std::string out;
    bool previous_blank = false;
    for (std::size_t i = 0; i < length; ++i) {
        // Positions past the end count as blanks too: "AB  C" with length 8 gives "AB C ".
        char c = i < input.size() ? input[i] : ' ';
        if (c != ' ') {
            out += c;
            previous_blank = false;
        } else if (!out.empty() && !previous_blank) {
            out += ' ';
            previous_blank = true;
        }
    }
    return out;
}

} // namespace vuro::checks
