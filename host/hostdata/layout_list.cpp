#include "host/hostdata/layout_list.hpp"

#include <iomanip>

namespace vuro::hostdata {

using records::FieldKind;
using records::Organisation;

std::string_view kind_name(FieldKind kind) {
    switch (kind) {
    case FieldKind::text:
        return "text";
    case FieldKind::digits:
        return "digits";
    case FieldKind::signed_digits:
        return "signed_digits";
    case FieldKind::packed:
        return "packed";
    case FieldKind::binary_be:
        return "binary_be";
    case FieldKind::binary_le:
        return "binary_le";
    }
    return "?";
}

namespace {

std::string_view organisation_name(Organisation organisation) {
    switch (organisation) {
    case Organisation::indexed:
        return "indexed";
    case Organisation::relative:
        return "relative";
    case Organisation::line_sequential:
        return "line_sequential";
    }
    return "?";
}

} // namespace

void list_layouts(std::span<const records::Layout> layouts, std::ostream& out) {
    for (const records::Layout& layout : layouts) {
        out << layout.name << ' ' << organisation_name(layout.organisation) << ' ' << layout.length
            << '\n';
        for (std::size_t i = 0; i < layout.keys.size(); ++i) {
            const records::KeySpec& key = layout.keys[i];
            out << "  key " << i << (i == 0 ? " prime" : " alternate") << " +" << key.offset << " ("
                << key.length << ')' << (key.duplicates ? " dup" : "") << '\n';
        }
        for (const records::Field& f : layout.fields) {
            out << "  " << std::left << std::setw(28) << f.name << std::right << std::setw(5)
                << f.offset << std::setw(5) << f.width << ' ' << kind_name(f.kind);
            if (f.decimals > 0)
                out << ' ' << static_cast<unsigned>(f.decimals);
            out << '\n';
        }
    }
}

} // namespace vuro::hostdata
