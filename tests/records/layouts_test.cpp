/*
 * Compares the registered record layouts with a table of the host's files, then checks rules that
 * must hold for each layout by itself. The table catches a wrong length, organisation or key; the
 * rules catch gaps between fields, names used twice and numbers too wide to decode. A new layout
 * therefore needs a row in the table as well.
 */
#include "records/layouts/registry.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vuro::records;

namespace {

// The host's files as the host gives them: record length, organisation and keys.
struct HostFile {
    std::string_view name;
    std::size_t length;
    Organisation organisation;
    // Each key is its offset, its length and whether duplicates are allowed, which is false when
    // left out.
    std::vector<KeySpec> keys;
};

// The order of the keys counts, as they are compared by position and the first is the prime key.
// Keys may overlap: in VENDOR, {12, 6} is the tail of {0, 18}. Relative files have none.
const std::vector<HostFile> k_host_files = {
    {"COMPFI", 406, Organisation::relative, {}},
    {"SYCTLF", 727, Organisation::relative, {}},
    {"VENDOR", 515, Organisation::indexed, {{12, 6}, {18, 31, true}, {0, 18}}},
    {"VENACT", 441, Organisation::indexed, {{0, 25}, {25, 28, true}}},
    {"APOPEN", 134, Organisation::indexed, {{1, 12}, {0, 13}, {7, 6}}},
    {"APCHKF", 80, Organisation::indexed, {{0, 20}}},
    {"CSHACT", 229, Organisation::indexed, {{8, 2}, {0, 10}}},
    {"CSHKRN", 216, Organisation::indexed, {{8, 2}, {0, 10}}},
    {"CSHCID", 333, Organisation::indexed, {{8, 2}, {0, 10}}},
    {"COAFIL", 340, Organisation::indexed, {{30, 8}, {0, 38}}},
    {"BRWCOA", 139, Organisation::indexed, {{30, 8}, {0, 38}}},
    {"CHTRNG", 470, Organisation::relative, {}},
    {"GLTRXS", 174, Organisation::indexed, {{0, 33}}},
    {"HDXACT", 1141, Organisation::relative, {}},
};

// An empty name fails, and digits pass, which names such as FILLER_12 need.
bool upper_snake(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

} // namespace

TEST(Layouts, MatchTheHostFiles) {
    // With equal sizes and each row found below, no layout can be registered that the table lacks.
    ASSERT_EQ(all_layouts().size(), k_host_files.size());
    for (const HostFile& host : k_host_files) {
        SCOPED_TRACE(std::string(host.name));
        const Layout* layout = find_layout(host.name);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->name, host.name);
        EXPECT_EQ(layout->length, host.length);
        EXPECT_EQ(layout->organisation, host.organisation);
        // Must stop the test when the counts differ, since the loop indexes both lists with one
        // counter.
        ASSERT_EQ(layout->keys.size(), host.keys.size());
        for (std::size_t i = 0; i < host.keys.size(); ++i) {
            EXPECT_EQ(layout->keys[i].offset, host.keys[i].offset) << "key " << i;
            EXPECT_EQ(layout->keys[i].length, host.keys[i].length) << "key " << i;
            EXPECT_EQ(layout->keys[i].duplicates, host.keys[i].duplicates) << "key " << i;
        }
    }
}

TEST(Layouts, FieldsTileTheRecordAndKeysLieInside) {
    for (const Layout& layout : all_layouts()) {
        SCOPED_TRACE(std::string(layout.name));
        EXPECT_TRUE(tiles_record(layout));
        // Holds in both directions: a relative file has no keys and any other has at least one.
        EXPECT_EQ(layout.keys.empty(), layout.organisation == Organisation::relative);
        for (const KeySpec& key : layout.keys) {
            EXPECT_GT(key.length, 0u);
            // The end may equal the record's length: a key {0, 20} would just fit a record of 20
            // bytes.
            EXPECT_LE(key.offset + key.length, layout.length);
        }
        if (!layout.keys.empty()) {
            EXPECT_FALSE(layout.keys[0].duplicates) << "prime key";
        }
    }
}

TEST(Layouts, FieldNamesAreUniqueAndNumericFieldsDecodable) {
    for (const Layout& layout : all_layouts()) {
        // Made afresh for each layout, so a field name may come back in another record.
        std::set<std::string_view> names;
        for (const Field& f : layout.fields) {
            SCOPED_TRACE(std::string(layout.name) + "." + std::string(f.name));
            EXPECT_TRUE(upper_snake(f.name));
            EXPECT_TRUE(names.insert(f.name).second) << "duplicate name";
            // Compares addresses: the search must lead to this very field, not to an equal one
            // elsewhere.
            EXPECT_EQ(layout.find(f.name), &f);
            if (f.kind == FieldKind::text) {
                EXPECT_EQ(f.decimals, 0);
            } else if (f.kind == FieldKind::binary_be || f.kind == FieldKind::binary_le) {
                // Eight bytes are what a 64-bit number can hold.
                EXPECT_LE(f.width, 8u);
            } else {
                EXPECT_LE(f.digit_count(), 18u); // the codecs' limit
                // Leaves at least one digit before the decimal point.
                EXPECT_LT(f.decimals, f.digit_count());
            }
            if (f.name.starts_with("FILLER_")) {
                // The prefix is 7 characters long, and the rest must be the field's offset:
                // FILLER_12 has to start at byte 12. Moving a filler means renaming it.
                EXPECT_EQ(f.name.substr(7), std::to_string(f.offset));
            }
        }
    }
}

TEST(Layouts, FoundByNameInAnyCase) {
    ASSERT_NE(find_layout("apopen"), nullptr);
    EXPECT_EQ(find_layout("apopen"), find_layout("APOPEN"));
    EXPECT_EQ(find_layout("CshKrn")->name, "CSHKRN");
    // Only case is ignored; a file extension is not cut off.
    EXPECT_EQ(find_layout("APOPEN.DAT"), nullptr);
    EXPECT_EQ(find_layout(""), nullptr);
}
