// A host record is a fixed-size run of bytes; a Field names one slice of it and says how its
// bytes encode a value. Layouts (layouts/*.hpp) declare each record's fields once; codecs
// (codec.hpp) read and write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vuro::records {

enum class FieldKind : std::uint8_t {
    text = 0,          // fixed-width text, space padded; any byte allowed
    digits = 1,        // unsigned display digits "0".."9"
    signed_digits = 2, // display digits, sign carried by the last digit (overpunch)
    packed = 3,        // packed decimal, two digits a byte, sign in the last half-byte
    binary_be = 4,     // unsigned binary, most significant byte first
    binary_le = 5,     // unsigned binary, least significant byte first
};

struct Field {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    FieldKind kind = FieldKind::text;
    std::uint8_t decimals = 0; // implied decimal places of numeric kinds

    constexpr std::size_t end() const { return offset + width; }
    // Number of decimal digits the field holds (packed: 2 per byte less the sign half-byte).
    constexpr std::size_t digit_count() const {
        return kind == FieldKind::packed ? width * 2 - 1 : width;
    }
};

enum class Organisation : std::uint8_t { indexed = 0, relative = 1, line_sequential = 2 };

// A key of an indexed file: a contiguous slice of the record. The prime key comes first.
struct KeySpec {
    std::size_t offset;
    std::size_t length;
    bool duplicates = false;
};

// A record layout with the organisation and keys of the host file that holds it.
// `fields` tile the record in offset order without gaps or overlaps.
struct Layout {
    std::string_view name;
    std::size_t length;
    Organisation organisation;
    std::span<const KeySpec> keys;
    std::span<const Field> fields;

    // The field of that name, or nullptr.
    constexpr const Field* find(std::string_view field_name) const {
        for (const Field& f : fields)
            if (f.name == field_name)
                return &f;
        return nullptr;
    }
};

// True when the fields tile [0, length) exactly; layouts are checked by a test.
constexpr bool tiles_record(const Layout& layout) {
    std::size_t at = 0;
    for (const Field& f : layout.fields) {
        if (f.offset != at || f.width == 0)
            return false;
        at = f.end();
    }
    return at == layout.length;
}

} // namespace vuro::records
