// The community's lines on the check face and the stubs.
#pragma once

#include <string>
#include <string_view>

namespace vuro::checks {

// The stubs' community line (30): the community name, or with `code_flag` the community code
// (two characters when its third is blank), "-" and as much of the name as fills the line;
// leading blanks are dropped.
std::string stub_community_line(std::string_view community_code, std::string_view name,
                                bool code_flag);

// The face's community line (30): code, "-" and name when both flags are set, the name with
// `print_block` alone, the three-character code with `code_flag` alone; leading blanks
// dropped.
std::string face_community_line(std::string_view community_code, std::string_view name,
                                bool print_block, bool code_flag);

// City, state and ZIP with single blanks between them, and "-" and the ZIP extension unless
// that is blank or "0000"; 35 characters.
std::string city_line(std::string_view city, std::string_view state, std::string_view zip,
                      std::string_view zip_extension);

} // namespace vuro::checks
