// What differs between the two programs that carry the frame.
#pragma once

#include <cstddef>
#include <string_view>

namespace vuro::frame {

struct ProgramConfig {
    std::string_view program_id;    // shown in the file-error box: "CHECKS", "SUMBRO"
    std::string_view system_prefix; // the title line's prefix: "AP", "SY"
    std::string_view title;         // the title line's program title
    std::size_t command_width;      // width of the process command item
};

inline constexpr ProgramConfig k_check_printing{"CHECKS", "AP", "A/P Checks", 127};
inline constexpr ProgramConfig k_bank_setup{"SUMBRO", "SY", "Bank accounts", 300};

} // namespace vuro::frame
