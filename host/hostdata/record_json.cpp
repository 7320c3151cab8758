/*
 * Turns a JSON object into the fixed-length bytes of a record and back. On loading, each value
 * becomes a 64-bit integer scaled by the field's decimals, is checked against the field's kind and
 * width, and only then reaches the codec. On dumping, a numeric field is decoded and encoded
 * again, and one mismatch turns the whole record into its raw form. Bytes travel as characters
 * U+0000..U+00FF in both directions, and a separate scan bounds nesting before a line is parsed.
 */
#include "host/hostdata/record_json.hpp"

#include <algorithm>

#include "host/hostdata/error.hpp"
#include "records/codec.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vuro::hostdata {

using records::Field;
using records::FieldKind;
using records::Layout;
using records::power_of_ten;

namespace {

constexpr std::uint64_t k_max_scaled = 999'999'999'999'999'999ULL; // 18 digits, the codecs' limit

bool is_numeric(const Field& f) {
    return f.kind != FieldKind::text;
}
bool is_binary(const Field& f) {
    return f.kind == FieldKind::binary_be || f.kind == FieldKind::binary_le;
}
// Kinds that carry no sign: check_fits refuses a negative value for them, and field_to_json gives
// up on one it decodes.
bool is_unsigned(const Field& f) {
    return f.kind == FieldKind::digits || is_binary(f);
}

// The magnitude must not exceed k_max_scaled, which both callers check first; neither the cast nor
// the negation can then overflow.
std::int64_t signed_value(bool negative, std::uint64_t magnitude) {
    auto v = static_cast<std::int64_t>(magnitude);
    return negative ? -v : v;
}

// "-123.45" at the field's scale: an optional sign, digits, and at most `decimals` decimals.
std::int64_t parse_decimal(const Field& f, std::string_view text) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::uint64_t value = 0;
    std::size_t int_digits = 0, frac_digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw Error("not a number: " + quoted, std::string(f.name));
        (point ? frac_digits : int_digits)++;
        // Checked before the multiplication: a 17-digit value still takes one more digit, an
        // 18-digit one does not. Leading zeros leave the value at 0 and so never count.
        if (value > k_max_scaled / 10)
            throw Error("too many digits: " + quoted, std::string(f.name));
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Digits are needed on both sides of a point, so "5.", ".5", "-" and the empty string are
    // refused.
    if (int_digits == 0 || (point && frac_digits == 0))
        throw Error("not a number: " + quoted, std::string(f.name));
    // Trailing zeros count too: "1.500" is refused at 2 decimals. The scale below relies on this,
    // since its unsigned difference would otherwise wrap.
    if (frac_digits > f.decimals)
        throw Error("more than " + std::to_string(f.decimals) + " decimals: " + quoted,
                    std::string(f.name));
    const std::uint64_t scale = power_of_ten(f.decimals - static_cast<unsigned>(frac_digits));
    // Dividing the limit avoids overflowing the product. "-12.5" at 2 decimals arrives as 125 with
    // one decimal, gets scale 10 and returns -1250.
    if (value > k_max_scaled / scale)
        throw Error("too many digits: " + quoted, std::string(f.name));
    return signed_value(negative, value * scale);
}

// An integer counts whole units, not scaled ones: 12 in a field with 2 decimals becomes 1200.
std::int64_t scaled_integer(const Field& f, const Json& value) {
    const std::uint64_t scale = power_of_ten(f.decimals);
    // The unsigned test comes first because a number above the signed range would turn negative
    // when read as int64.
    const bool negative = !value.is_number_unsigned() && value.get<std::int64_t>() < 0;
    std::uint64_t magnitude = 0;
    if (value.is_number_unsigned()) {
        magnitude = value.get<std::uint64_t>();
    } else {
        const std::int64_t v = value.get<std::int64_t>();
        // Subtracting from an unsigned zero gives the magnitude even of the smallest int64, whose
        // signed negation would overflow.
        magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    }
    if (magnitude > k_max_scaled / scale)
        throw Error("too large: " + value.dump(), std::string(f.name));
    return signed_value(negative, magnitude * scale);
}

// A JSON number with a fraction: accepted when it is exactly a value of the field's scale
// within the precision a double carries.
std::int64_t scaled_float(const Field& f, const Json& value) {
    const double scaled = value.get<double>() * static_cast<double>(power_of_ten(f.decimals));
    constexpr double k_exact_limit = 9007199254740992.0; // 2^53
    // From 2^53 on a double no longer holds every integer, so the rounding test below could not
    // show that digits were lost.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= k_exact_limit)
        throw Error("too large for a JSON number, give it as a string: " + value.dump(),
                    std::string(f.name));
    const double rounded = std::nearbyint(scaled);
    // Tolerates the noise of binary fractions: 1.1 at 2 decimals gives about 110.00000000000001
    // and passes as 110, while 0.125 gives 12.5 and is refused.
    if (std::fabs(scaled - rounded) > 1e-6)
        throw Error("more than " + std::to_string(f.decimals) + " decimals: " + value.dump(),
                    std::string(f.name));
    return static_cast<std::int64_t>(rounded);
}

std::int64_t scaled_value(const Field& f, const Json& value) {
    if (value.is_string())
        return parse_decimal(f, value.get_ref<const std::string&>());
    if (value.is_number_integer())
        return scaled_integer(f, value);
    if (value.is_number_float())
        return scaled_float(f, value);
    throw Error("expects a number, got " + value.dump(), std::string(f.name));
}

void check_fits(const Field& f, std::int64_t scaled) {
    const std::string name(f.name);
    if (scaled < 0 && is_unsigned(f))
        throw Error("cannot hold a negative value", name);
    if (is_binary(f)) {
        // Eight bytes hold every non-negative int64, and a shift by 64 would be undefined, hence
        // the width test. With 2 bytes 65535 passes; 65536 leaves 1 after the shift and is
        // refused.
        if (f.width < 8 && static_cast<std::uint64_t>(scaled) >> (8 * f.width) != 0)
            throw Error("does not fit in " + std::to_string(f.width) + " bytes", name);
        return;
    }
    const std::uint64_t magnitude =
        scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    // The sign takes no digit: the magnitude alone is held against the field's digit count.
    if (magnitude > static_cast<std::uint64_t>(records::max_for_digits(f.digit_count())))
        throw Error("does not fit in " + std::to_string(f.digit_count()) + " digits", name);
}

void put_value(std::string& record, const Field& f, const Json& value) {
    if (is_numeric(f)) {
        const std::int64_t scaled = scaled_value(f, value);
        check_fits(f, scaled);
        records::put_number(record, f, scaled);
        return;
    }
    if (!value.is_string())
        throw Error("expects a string, got " + value.dump(), std::string(f.name));
    const std::string bytes = [&] {
        try {
            return bytes_of_text(value.get_ref<const std::string&>());
        } catch (const Error& e) {
            // The conversion does not know which field it works for, so its message is thrown
            // again with the name.
            throw Error(e.message(), std::string(f.name));
        }
    }();
    // Counts record bytes, not UTF-8 bytes: a character such as U+00E9 takes one place although
    // its JSON text has two bytes.
    if (bytes.size() > f.width)
        throw Error(std::to_string(bytes.size()) + " characters, the field holds " +
                        std::to_string(f.width),
                    std::string(f.name));
    records::put_text(record, f, bytes);
}

// Zero is encoded through the codec field by field, because its bytes depend on the field's kind.
std::string blank_record(const Layout& layout) {
    std::string record(layout.length, ' ');
    for (const Field& f : layout.fields)
        if (is_numeric(f))
            records::put_number(record, f, 0);
    return record;
}

// Needs at least one decimal; with none the padding count would wrap. For -5 at 2 decimals the
// fraction "5" is padded to "05" and the result is "-0.05"; the sign is added apart since the
// whole part is 0.
std::string decimal_text(std::int64_t scaled, unsigned decimals) {
    const std::uint64_t magnitude =
        scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    const std::uint64_t scale = power_of_ten(decimals);
    std::string fraction = std::to_string(magnitude % scale);
    fraction.insert(0, decimals - fraction.size(), '0');
    return (scaled < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction;
}

// The field's value as JSON, or nullopt when its bytes do not decode to a value that writes
// back the same bytes (spaces in a number, a packed plus sign F, a negative zero, ...).
std::optional<Json> field_to_json(std::string_view record, const Field& f) {
    const std::string_view stored = records::slice(record, f);
    if (!is_numeric(f))
        return Json(text_of_bytes(stored));
    const std::optional<std::int64_t> value = records::get_number(record, f);
    if (!value || (is_unsigned(f) && *value < 0))
        return std::nullopt;
    Field probe = f;
    // The copy of the field starts at 0 so that it can be written into a string just as wide as
    // the field.
    probe.offset = 0;
    std::string written(f.width, ' ');
    records::put_number(written, probe, *value);
    if (written != stored)
        return std::nullopt;
    // Tested before the kind, so a digits field with decimals is also written with its point.
    if (f.decimals > 0)
        return Json(decimal_text(*value, f.decimals));
    if (f.kind == FieldKind::digits)
        return Json(std::string(stored));
    return Json(*value);
}

} // namespace

std::string record_from_json(const Layout& layout, const Json& object) {
    if (!object.is_object())
        throw Error("expects a JSON object, got " + object.dump());
    if (const auto raw = object.find("raw"); raw != object.end()) {
        if (object.size() != 1)
            throw Error("stands alone: no named fields beside it", "raw");
        if (!raw->is_string())
            throw Error("expects a string, got " + raw->dump(), "raw");
        std::string bytes;
        try {
            bytes = bytes_of_text(raw->get_ref<const std::string&>());
        } catch (const Error& e) {
            throw Error(e.message(), "raw");
        }
        // Raw bytes are neither padded nor cut, and their fields are not checked; the length is
        // the only condition.
        if (bytes.size() != layout.length)
            throw Error(std::to_string(bytes.size()) + " bytes, a " + std::string(layout.name) +
                            " record has " + std::to_string(layout.length),
                        "raw");
        return bytes;
    }
    std::string record = blank_record(layout);
    for (const auto& [name, value] : object.items()) {
        const Field* f = layout.find(name);
        if (f == nullptr)
            throw Error("no such field in " + std::string(layout.name), name);
        put_value(record, *f, value);
    }
    return record;
}

Json record_to_json(const Layout& layout, std::string_view record) {
    Json object = Json::object();
    for (const Field& f : layout.fields) {
        std::optional<Json> value = field_to_json(record, f);
        // Fields converted so far are dropped, since raw may not stand beside named fields.
        if (!value)
            return Json{{"raw", text_of_bytes(record)}};
        object[std::string(f.name)] = std::move(*value);
    }
    return object;
}

std::string text_of_bytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text += c;
        } else {
            // Byte E9 becomes C3 A9: its top two bits go into the lead byte, the low six into the
            // second.
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::string bytes_of_text(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            bytes += utf8[i];
            continue;
        }
        // Two-byte sequences led by C2 or C3 carry U+0080..U+00FF.
        if (b == 0xC2 || b == 0xC3) {
            // The end test must come first, as it keeps the look at the second byte inside the
            // text.
            if (i + 1 == utf8.size() || (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80)
                throw Error("text is not UTF-8");
            const auto next = static_cast<unsigned char>(utf8[++i]);
            bytes += static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
            continue;
        }
        // Stray continuation bytes and the leads C0 and C1 end up here as well.
        throw Error("a character above U+00FF is not a byte");
    }
    return bytes;
}

namespace {

constexpr std::size_t k_deepest_nesting = 16;

// How deep arrays and objects nest in a JSON text, strings aside.
std::size_t nesting_depth(std::string_view text) {
    // Runs on text that is not yet known to be JSON, in a flat loop without recursion. Brackets
    // inside strings do not count: {"raw":"[["} has depth 1.
    std::size_t depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket without an opening one is ignored; the unsigned depth would
            // otherwise wrap.
            --depth;
        }
    }
    return deepest;
}

} // namespace

void refuse_deep_nesting(std::string_view line) {
    if (nesting_depth(line) > k_deepest_nesting)
        throw Error("not a record: nested deeper than " + std::to_string(k_deepest_nesting) +
                    " levels");
}

} // namespace vuro::hostdata
