// The three-way merge of a save: the record as the user read it (base), as the user left it
// (mine) and as it is stored now (theirs). A field that only the user changed takes the
// user's value; a field that only the other side changed keeps it; a field that both changed,
// even to the same value, is a conflict.
#pragma once

#include "records/field.hpp"

#include <span>
#include <string>
#include <string_view>

namespace vuro::bank {

// Merges the fields into `theirs`; the bytes outside them stay as `theirs` has them. False
// when a field was changed on both sides (the comparisons run through all the fields).
bool merge_changes(std::string_view base, std::string_view mine, std::string& theirs,
                   std::span<const records::Field> fields);

// The same, where the user saw the base with values that the program set itself (`shown`):
// a field the user left as shown is no change of the user's, and takes the program's value
// unless the other side changed it.
bool merge_changes(std::string_view base, std::string_view shown, std::string_view mine,
                   std::string& theirs, std::span<const records::Field> fields);

} // namespace vuro::bank
