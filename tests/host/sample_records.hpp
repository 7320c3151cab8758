// Records that exercise every field of a layout: text fields with bytes across 0x00..0xFF,
// numeric fields at their largest magnitudes, negative where the kind has a sign. Record i
// differs from record j in every field, so that every key is unique.
#pragma once

#include "records/codec.hpp"
#include "records/field.hpp"

#include <string>

namespace vuro::hostdata::testing {

inline std::string sample_record(const records::Layout& layout, int i) {
    using records::FieldKind;
    std::string record(layout.length, ' ');
    for (const records::Field& f : layout.fields) {
        std::int64_t max = 0;
        switch (f.kind) {
        case FieldKind::text:
            for (std::size_t k = 0; k < f.width; ++k)
                record[f.offset + k] = static_cast<char>((i * 31 + f.offset + k * 85) % 256);
            break;
        case FieldKind::digits:
            max = records::max_for_digits(f.digit_count());
            records::put_number(record, f, max - i);
            break;
        case FieldKind::signed_digits:
        case FieldKind::packed:
            max = records::max_for_digits(f.digit_count());
            records::put_number(record, f, i % 2 == 0 ? -(max - i) : max - i);
            break;
        case FieldKind::binary_be:
        case FieldKind::binary_le:
            records::put_number(record, f, 0x7F00 + i);
            break;
        }
    }
    return record;
}

} // namespace vuro::hostdata::testing
