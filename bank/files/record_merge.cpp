/*
 * Merges in one pass, writing straight into the stored copy, so after a false result `theirs` may
 * already hold some of the user's values and a caller that needs the stored bytes must keep its
 * own copy.
 */
#include "bank/files/record_merge.hpp"

#include "records/codec.hpp"

namespace vuro::bank {

bool merge_changes(std::string_view base, std::string_view mine, std::string& theirs,
                   std::span<const records::Field> fields) {
    bool merged = true;
    for (const records::Field& field : fields) {
        const std::string_view was = records::slice(base, field);
        const std::string_view wanted = records::slice(mine, field);
        if (wanted == was)
            continue;
        // With base "A" and mine "B", a stored "A" becomes "B"; a stored "C" or "B" is a conflict
        // and stays.
        if (records::slice(std::string_view(theirs), field) == was)
            theirs.replace(field.offset, field.width, wanted);
        else
            merged = false;
    }
    return merged;
}

} // namespace vuro::bank
