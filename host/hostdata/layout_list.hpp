// The listing of `hostdata layouts`.
#pragma once

#include "records/field.hpp"

#include <ostream>
#include <span>
#include <string_view>

namespace vuro::hostdata {

std::string_view kind_name(records::FieldKind kind);

// Per layout a head line (name, organisation, record length), its keys (offset, length,
// "dup" when duplicates are allowed, prime first) and its fields (name, offset, width, kind,
// decimals).
void list_layouts(std::span<const records::Layout> layouts, std::ostream& out);

} // namespace vuro::hostdata
