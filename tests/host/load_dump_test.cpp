/*
 * Runs load and dump in-process on files in a temporary folder, and checks that they undo each
 * other and that a load replaces a file completely or leaves it alone. Records are turned into
 * JSON lines and loaded, then read back through files::File, which shows the stored bytes, or
 * through dump, which shows the text. Failed loads are judged by the Error thrown and by what the
 * folder holds afterwards.
 */
#include "host/hostdata/dump.hpp"
#include "host/hostdata/error.hpp"
#include "host/hostdata/load.hpp"
#include "host/hostdata/record_json.hpp"
#include "platform/files/file.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/registry.hpp"
#include "tests/host/sample_records.hpp"
#include "tests/platform/files/files_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vuro;
using namespace vuro::hostdata;
using vuro::files::test::TempFolder;
using vuro::hostdata::testing::sample_record;

namespace {

const records::Layout& apopen_layout = records::apopen::k_layout;

// Writes a record the way dump does, on one line with characters outside ASCII escaped, so the
// texts can be compared directly.
std::string json_line(const records::Layout& layout, const std::string& record) {
    return record_to_json(layout, record).dump(-1, ' ', true);
}

std::string lines_of(const records::Layout& layout, const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& r : records)
        text += json_line(layout, r) + "\n";
    return text;
}

void load_text(const std::string& path, const records::Layout& layout, const std::string& text) {
    std::istringstream in(text);
    load(path, layout, in);
}

std::string dump_text(const std::string& path, const records::Layout& layout) {
    std::ostringstream out;
    dump(path, layout, out);
    return out.str();
}

// The records of a file in its sequential order, read through the file handler.
std::vector<std::string> stored_records(const std::string& path, const records::Layout& layout) {
    files::File file(path, files::FileSpec::of(layout));
    EXPECT_EQ(file.open(files::OpenMode::input), files::status::ok);
    std::vector<std::string> result;
    std::string record(layout.length, ' ');
    // Any status but ok ends the loop, so a read error shows up as missing records in the caller's
    // comparison.
    while (file.read_next(record, files::Lock::none) == files::status::ok)
        result.push_back(record);
    return result;
}

// Names that begin with a dot are listed too, so a work folder left behind by a load is seen.
std::set<std::string> folder_entries(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// Needs a layout with at least one key; the round trip calls it for indexed layouts only.
std::string prime_key(const records::Layout& layout, const std::string& record) {
    return record.substr(layout.keys[0].offset, layout.keys[0].length);
}

} // namespace

// Every layout: the bytes loaded are the bytes stored, and the dump lists them in prime-key
// order (relative files in record order); loading the dump gives the same file again.
TEST(LoadDump, EveryLayoutRoundTrips) {
    TempFolder folder;
    for (const records::Layout& layout : records::all_layouts()) {
        SCOPED_TRACE(std::string(layout.name));
        std::vector<std::string> records;
        for (int i = 0; i < 5; ++i)
            records.push_back(sample_record(layout, i));
        std::string raw(layout.length, '\0');
        // The bytes count down from 0xFF and start again after 0: position 0 holds 0xFF, 255 holds
        // 0 and 256 holds 0xFF. Such a record is loaded whole under "raw" instead of by its
        // fields.
        for (std::size_t k = 0; k < raw.size(); ++k)
            raw[k] = static_cast<char>(0xFF - k % 256);

        const std::string path = folder.file(std::string(layout.name) + ".DAT");
        load_text(path, layout,
                  lines_of(layout, records) + Json{{"raw", text_of_bytes(raw)}}.dump() + "\n");
        // Added after the load because its line was built separately above. It was the last line
        // loaded, and a relative file keeps that order.
        records.push_back(raw);

        std::vector<std::string> expected = records;
        // std::string compares bytes as unsigned, so high bytes in the raw record's key sort
        // behind ASCII text, and the file has to order them the same way.
        if (layout.organisation == records::Organisation::indexed)
            std::ranges::sort(expected, {},
                              [&](const std::string& r) { return prime_key(layout, r); });
        EXPECT_EQ(stored_records(path, layout), expected);

        const std::string dumped = dump_text(path, layout);
        EXPECT_EQ(dumped, lines_of(layout, expected));
        const std::string again = folder.file(std::string(layout.name) + ".AGAIN");
        load_text(again, layout, dumped);
        EXPECT_EQ(stored_records(again, layout), expected);
    }
}

TEST(LoadDump, RelativeLineIsRecordNumber) {
    TempFolder folder;
    const records::Layout& layout = records::compfi::k_layout;
    const std::string path = folder.file("COMPFI.DAT");
    const std::string first = sample_record(layout, 0), third = sample_record(layout, 2);
    // The empty line stands for record 2, which is not written. The third sample lands at number
    // 3, and the dump gives the empty line back so that the numbers survive another load.
    load_text(path, layout, json_line(layout, first) + "\n\n" + json_line(layout, third) + "\n");

    files::File file(path, files::FileSpec::of(layout));
    ASSERT_EQ(file.open(files::OpenMode::input), files::status::ok);
    std::string record(layout.length, ' ');
    EXPECT_EQ(file.read_relative(1, record, files::Lock::none), files::status::ok);
    EXPECT_EQ(record, first);
    EXPECT_EQ(file.read_relative(2, record, files::Lock::none), files::status::not_found);
    EXPECT_EQ(file.read_relative(3, record, files::Lock::none), files::status::ok);
    EXPECT_EQ(record, third);
    file.close();

    EXPECT_EQ(dump_text(path, layout),
              json_line(layout, first) + "\n\n" + json_line(layout, third) + "\n");
}

TEST(LoadDump, LoadReplacesTheWholeFile) {
    TempFolder folder;
    const std::string path = folder.file("APOPEN.DAT");
    load_text(path, apopen_layout,
              lines_of(apopen_layout,
                       {sample_record(apopen_layout, 0), sample_record(apopen_layout, 1)}));
    // Merging would leave records 0 and 1 beside the new one; record 2 alone may remain.
    load_text(path, apopen_layout, lines_of(apopen_layout, {sample_record(apopen_layout, 2)}));
    EXPECT_EQ(stored_records(path, apopen_layout),
              std::vector<std::string>{sample_record(apopen_layout, 2)});
    EXPECT_EQ(dump_text(path, apopen_layout),
              lines_of(apopen_layout, {sample_record(apopen_layout, 2)}));
}

// A bad line anywhere reports its line and field and leaves the old file exactly as it was,
// with no temporary file left behind.
TEST(LoadDump, BadInputLeavesTheFileAsItWas) {
    struct Case {
        const char* id;
        std::string line;
        // Empty when the error concerns the whole line and not one field.
        const char* field;
        const char* message;
    };
    const std::string first = sample_record(apopen_layout, 0);
    // The duplicate repeats the input's first record, and the repeating line is the one reported.
    // Deep nesting opens 200,000 arrays against a limit of 16, where a parser that recursed to the
    // end could exhaust its stack.
    const Case cases[] = {
        {"not-json", R"({"VOUCHER_STATUS": )", "", "not JSON"},
        {"unknown-field", R"({"VOUCHER_STATUS": "1", "NO_SUCH": "x"})", "NO_SUCH", "no such field"},
        {"bad-number", R"({"INVOICE_AMOUNT": "12,50"})", "INVOICE_AMOUNT", "not a number"},
        {"raw-length", R"({"raw": "x"})", "raw", "1 bytes"},
        {"duplicate-prime-key", json_line(apopen_layout, first), "", "duplicate key"},
        {"deep-nesting", "{\"raw\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}",
         "", "nested deeper than 16 levels"},
    };
    TempFolder folder;
    const std::string path = folder.file("APOPEN.DAT");
    // Records 3 and 4 don't occur in the input below, so even a partly applied load would change
    // the dump.
    const std::vector<std::string> old = {sample_record(apopen_layout, 3),
                                          sample_record(apopen_layout, 4)};
    load_text(path, apopen_layout, lines_of(apopen_layout, old));
    const std::string old_dump = dump_text(path, apopen_layout);
    const std::set<std::string> old_entries = folder_entries(folder);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The bad line comes third, after two good ones and before another, so the load fails when
        // there is already something to discard.
        const std::string input = json_line(apopen_layout, first) + "\n" +
                                  json_line(apopen_layout, sample_record(apopen_layout, 1)) + "\n" +
                                  c.line + "\n" +
                                  json_line(apopen_layout, sample_record(apopen_layout, 2)) + "\n";
        try {
            load_text(path, apopen_layout, input);
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            EXPECT_EQ(e.line(), 3u);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
        EXPECT_EQ(dump_text(path, apopen_layout), old_dump);
        EXPECT_EQ(folder_entries(folder), old_entries);
    }
}

TEST(LoadDump, FailedLoadOfANewFileCreatesNothing) {
    TempFolder folder;
    try {
        // raw expects a string, so the number makes the only line fail. An empty folder afterwards
        // rules out both a started data file and a leftover work folder.
        load_text(folder.file("APOPEN.DAT"), apopen_layout, "{\"raw\": 1}\n");
        ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.line(), 1u);
    }
    EXPECT_TRUE(folder_entries(folder).empty());
}

TEST(LoadDump, AWorkFolderOfALoadThatDiedIsRemovedByTheNextLoad) {
    TempFolder folder;
    // The first number in the name is a process id. 999999999 is above the largest id Linux gives
    // out, so no running process can own that folder, while getpid() names one that surely runs.
    const std::filesystem::path dead = folder.file(".hostdata-999999999-1");
    const std::filesystem::path live =
        folder.file(".hostdata-" + std::to_string(::getpid()) + "-2");
    // The inner folder makes this one non-empty, so its removal has to be recursive.
    std::filesystem::create_directories(dead / "inside");
    std::filesystem::create_directories(live);
    load_text(folder.file("APOPEN.DAT"), apopen_layout,
              lines_of(apopen_layout, {sample_record(apopen_layout, 0)}));
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a live load's folder stays";
}

TEST(LoadDump, DumpOfAMissingFileOrAnotherLayoutFails) {
    TempFolder folder;
    EXPECT_THROW(dump_text(folder.file("APOPEN.DAT"), apopen_layout), Error);
    const std::string path = folder.file("COMPFI.DAT");
    // An empty object is a valid line and gives a record of default values. The file therefore
    // exists, and the second dump fails because of the layout.
    load_text(path, records::compfi::k_layout, "{}\n");
    EXPECT_THROW(dump_text(path, apopen_layout), Error);
}

TEST(LoadDump, AFileOpenElsewhereIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.file("APOPEN.DAT");
    const std::string old = lines_of(apopen_layout, {sample_record(apopen_layout, 0)});
    load_text(path, apopen_layout, old);
    {
        // A reader open for input is enough to block the replacement. The inner scope ends its
        // life before the final dump.
        files::File reader(path, files::FileSpec::of(apopen_layout));
        ASSERT_EQ(reader.open(files::OpenMode::input), files::status::ok);
        try {
            load_text(path, apopen_layout,
                      lines_of(apopen_layout, {sample_record(apopen_layout, 1)}));
            ADD_FAILURE() << "replaced";
        } catch (const Error& e) {
            EXPECT_NE(e.message().find("open elsewhere"), std::string::npos) << e.message();
        }
    }
    EXPECT_EQ(dump_text(path, apopen_layout), old);
}
