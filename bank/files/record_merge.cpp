#include "bank/files/record_merge.hpp"

#include "records/codec.hpp"

namespace vuro::bank {

bool merge_changes(std::string_view base, std::string_view mine, std::string& theirs,
                   std::span<const records::Field> fields) {
    return merge_changes(base, base, mine, theirs, fields);
}

bool merge_changes(std::string_view base, std::string_view shown, std::string_view mine,
                   std::string& theirs, std::span<const records::Field> fields) {
    bool merged = true;
    for (const records::Field& field : fields) {
        const bool changed_here = records::slice(mine, field) != records::slice(shown, field);
        const bool changed_there =
            records::slice(std::string_view(theirs), field) != records::slice(base, field);
        if (changed_here && changed_there)
            merged = false;
        else if (!changed_there)
            theirs.replace(field.offset, field.width, records::slice(mine, field));
    }
    return merged;
}

} // namespace vuro::bank
