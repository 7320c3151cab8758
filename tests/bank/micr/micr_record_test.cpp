// The MICR record: a new one, and the three-way merge of a save over its groups.
#include "bank/files/record_merge.hpp"
#include "bank/micr/micr_record.hpp"
#include "tests/bank/micr/micr_support.hpp"

#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"

#include <gtest/gtest.h>

namespace vuro::bank::micr {
namespace {

using namespace testing;

TEST(MicrRecord, NewRecordCarriesTheAccountAndSpaces) {
    // G/L account, bank code and "00" take 12 characters; with 204 spaces the record is 216 long.
    EXPECT_EQ(new_micr_record(bank_record()), "1010000003"
                                              "00" +
                                                  std::string(204, ' '));
}

// The merge compares the user's edit and the stored record with base, one group of fields at a
// time. A group changed on both sides is a conflict, even when both wrote the same text. The two
// image names conflict with each other, so they form one group. The reserved tail belongs to none:
// the user's text there is ignored and the stored one stays.
TEST(MicrRecord, MergeCarriesTheUsersGroupsAndStopsAtAConflict) {
    const std::string base = with(new_micr_record(bank_record()), kr::bank_line_1, "First Bank");
    struct Case {
        const char* name;
        std::string edit, stored;
        bool merged;
        std::string result; // the stored record afterwards, when merged
    } const cases[] = {
        {"user line 1, other line 2", with(base, kr::bank_line_1, "Mine"),
         with(base, kr::bank_line_2, "Theirs"), true,
         with(with(base, kr::bank_line_1, "Mine"), kr::bank_line_2, "Theirs")},
        {"both line 1", with(base, kr::bank_line_1, "Mine"), with(base, kr::bank_line_1, "Theirs"),
         false, ""},
        {"both line 1, same text", with(base, kr::bank_line_1, "Same"),
         with(base, kr::bank_line_1, "Same"), false, ""},
        {"image 1 against image 2", with(base, kr::signature_image_1, "A.BMP"),
         with(base, kr::signature_image_2, "B.BMP"), false, ""},
        {"no change of the user", base, with(base, kr::micr_segment_3, "Theirs"), true,
         with(base, kr::micr_segment_3, "Theirs")},
        {"reserved tail not carried", with(base, kr::filler_197, "Mine"),
         with(base, kr::filler_197, "Theirs"), true, with(base, kr::filler_197, "Theirs")},
    };
    for (const Case& c : cases) {
        // The merge writes its result into the stored record, so it works on a copy of the
        // constant case.
        std::string stored = c.stored;
        EXPECT_EQ(merge_changes(base, c.edit, stored, k_merge_groups), c.merged) << c.name;
        // After a conflict only the return value is checked.
        if (c.merged) {
            EXPECT_EQ(stored, c.result) << c.name;
        }
    }
}

} // namespace
} // namespace vuro::bank::micr
