// Every host record layout that this system declares, for tools that work on any host file
// by its layout's name (hostdata) and for the tests that check the layouts.
#pragma once

#include "records/field.hpp"

#include <span>
#include <string_view>

namespace vuro::records {

std::span<const Layout> all_layouts();

// The layout of that name ("APOPEN", any letter case), or nullptr.
const Layout* find_layout(std::string_view name);

} // namespace vuro::records
