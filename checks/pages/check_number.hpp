// Check numbers and the MICR line that carries them.
#pragma once

#include "checks/pages/forms.hpp"

#include <string>
#include <string_view>

namespace vuro::checks {

// The six-digit number after `number`: "000124" after "000123", "000001" after "999999". A
// value that is not six digits counts as "000000".
std::string next_check_number(std::string_view number);
// The number before `number` by the same rule: "999999" before "000001".
std::string previous_check_number(std::string_view number);

// The three MICR segments as the bank's MICR record holds them (22, 9 and 32 characters).
struct MicrSegments {
    std::string_view segment_1;
    std::string_view routing;
    std::string_view segment_3;
};

// The segments with a check number in them, in the letters of the form's MICR font.
struct FilledMicr {
    std::string segment_1; // 22
    std::string routing;   // 9
    std::string segment_3; // 31

    // segment 1, "A", routing, "A", segment 3: 64 characters ("A" is the transit symbol).
    std::string line() const;
};

// In each segment the first "X" and the five positions after it take the six digits of
// `check_number` (a later "X" stays); then "/" "-" "[" "]" become "C" "D" "B" "A". Works on
// copies, so the bank's segments serve every check unchanged.
FilledMicr fill_micr_check_number(const MicrSegments& bank, std::string_view check_number);

// The MICR field of a check on `form` (64 characters): the filled line, or blanks on a form
// that needs the routing and third segments when either is blank.
std::string micr_field(const FormSpec& form, const MicrSegments& bank,
                       std::string_view check_number);

} // namespace vuro::checks
