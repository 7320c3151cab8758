// One record <-> one JSON object. A record is either the object of its layout's named fields
// or {"raw": "..."}, a string whose characters U+0000..U+00FF are the record's bytes.
//
// Field values: text fields are strings of such characters (any byte round-trips); digits
// fields strings of digits (dumped as stored, leading zeros kept) or integers; fields with
// decimals strings like "-123.45" (dumped so) or numbers; other numeric fields integers.
#pragma once

#include "records/field.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vuro::hostdata {

using Json = nlohmann::ordered_json;

// The record that the object describes; fields it leaves out are spaces (text) or zero
// (numbers). Throws Error, naming the field, on an unknown field, a value of the wrong type
// or one that does not fit.
std::string record_from_json(const records::Layout& layout, const Json& object);

// The object of named fields, or {"raw": ...} when a numeric field does not decode to a value
// that writes back the same bytes, so that record_from_json reproduces the record exactly.
Json record_to_json(const records::Layout& layout, std::string_view record);

// Throws Error when the JSON text nests arrays and objects deeper than a record or a row ever
// needs (16 levels): such a line is refused before it is parsed.
void refuse_deep_nesting(std::string_view line);

// Bytes as the UTF-8 of the characters U+0000..U+00FF, and back (throws Error when a
// character lies above U+00FF).
std::string text_of_bytes(std::string_view bytes);
std::string bytes_of_text(std::string_view utf8);

} // namespace vuro::hostdata
