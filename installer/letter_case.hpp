// Letter case of ASCII names: the files an add-on brings and the words its title holds.
#pragma once

#include <string>
#include <string_view>

namespace vuro::installer {

std::string capitals(std::string_view text);
bool same_ignoring_case(std::string_view a, std::string_view b);

} // namespace vuro::installer
