/*
 * Tests indexed files through their handles: reads by the prime and alternate keys, START,
 * sequential reads both ways, rewrites, deletions, extension and records of varying length. The
 * fixture's open_with writes a fresh DATA.DAT and hands back a handle in the wanted mode, and the
 * tests then check statuses, the record area and the order of keys. A handle carries a position
 * that reads and START move, so the order of calls within a test matters. Most tests build their
 * records with rec, which pads short fields with spaces.
 */
#include "files_support.hpp"

#include <vector>

namespace vuro::files::test {
namespace {

// 40-byte records: prime key +0 (8); +8 (6) with duplicates; +14 (10) unique.
constexpr std::size_t k_length = 40;
// The keys are numbered in this order for read and start: 0 is the prime key, 1 the group that may
// repeat, 2 the unique one. Bytes 24 to 39 belong to no key.
const FileSpec k_spec{records::Organisation::indexed, k_length, {{0, 8}, {8, 6, true}, {14, 10}}};

// A short piece leaves spaces to the end of its field, so "K1" stands for K1 and six spaces. A
// piece longer than its field would spill into the next one.
std::string rec(std::string_view prime, std::string_view group, std::string_view unique,
                std::string_view body = "") {
    return record_of(k_length, {{0, prime}, {8, group}, {14, unique}, {24, body}});
}

class IndexedTest : public FilesTest {
  protected:
    // Output mode takes the records in any key order, as the callers rely on. The file is closed
    // and opened again so that the test starts from stored records and a fresh position; with mode
    // output the second open empties it again.
    File open_with(std::initializer_list<std::string> records, OpenMode mode = OpenMode::io) {
        File file(folder.file("DATA.DAT"), k_spec);
        EXPECT_EQ(file.open(OpenMode::output), status::ok);
        for (const std::string& r : records)
            EXPECT_EQ(file.write(r), status::ok) << r;
        EXPECT_EQ(file.close(), status::ok);
        EXPECT_TRUE(file.open(mode).successful());
        return file;
    }

    // The prime keys that READ NEXT (or PREVIOUS) gives from here to the end.
    static std::vector<std::string> primes_read(File& file, bool next = true) {
        // Goes on from the handle's present position and stops at the first unsuccessful status,
        // which is not reported. It tests successful() and not status::ok because a read by key 1
        // may give ok_duplicate_follows, which must not end the loop.
        std::vector<std::string> primes;
        std::string area(k_length, ' ');
        while ((next ? file.read_next(area) : file.read_previous(area)).successful())
            primes.push_back(area.substr(0, 8));
        return primes;
    }
};

TEST_F(IndexedTest, ReadsByEveryKeyAndRefusesDuplicates) {
    File file = open_with({rec("K0000002", "GROUPA", "UNIQUE0002", "second"),
                           rec("K0000001", "GROUPA", "UNIQUE0001", "first")});
    std::string area = rec("K0000001", "", "");
    EXPECT_EQ(file.read(area), status::ok);
    EXPECT_EQ(area, rec("K0000001", "GROUPA", "UNIQUE0001", "first"));
    // Key 2 is taken from bytes 14 to 23 of the area; the blank prime key plays no part in the
    // search and is filled in by the read.
    area = rec("", "", "UNIQUE0002");
    EXPECT_EQ(file.read(area, 2), status::ok);
    EXPECT_EQ(area.substr(0, 8), "K0000002");

    EXPECT_EQ(file.write(rec("K0000001", "GROUPB", "UNIQUE0009")), status::duplicate_key);
    EXPECT_EQ(file.write(rec("K0000009", "GROUPB", "UNIQUE0001")), status::duplicate_key);
    // K0000009 was refused just above for its unique key, so success here shows that the refused
    // write left nothing behind. GROUPA repeats, which key 1 allows.
    EXPECT_EQ(file.write(rec("K0000009", "GROUPA", "UNIQUE0009")), status::ok);

    // A failed READ leaves the record area as it was.
    std::string missing = rec("K0000005", "", "", "untouched");
    std::string before = missing;
    EXPECT_EQ(file.read(missing), status::not_found);
    EXPECT_EQ(missing, before);
    // The failed read also leaves no position to go on from, so this gives no_next_record and not
    // the record after the missing key.
    EXPECT_EQ(file.read_next(missing), status::no_next_record);
    EXPECT_EQ(missing, before);
}

TEST_F(IndexedTest, RewriteAndDeleteGoByThePrimeKey) {
    File file = open_with({rec("K1", "G", "U1", "old"), rec("K2", "G", "U2")});
    EXPECT_EQ(file.rewrite(rec("K1", "G", "U1", "new")), status::ok);
    EXPECT_EQ(file.rewrite(rec("K3", "G", "U3")), status::not_found);
    // U2 belongs to K2. The refused rewrite must leave K1 whole, and the read below still finds
    // "new" under U1.
    EXPECT_EQ(file.rewrite(rec("K1", "G", "U2")), status::duplicate_key);
    std::string area = rec("K1", "", "");
    EXPECT_EQ(file.read(area), status::ok);
    EXPECT_EQ(area, rec("K1", "G", "U1", "new"));

    // The other key fields are blank here: erase finds the record by its prime key and takes the
    // alternate keys from what is stored.
    EXPECT_EQ(file.erase(rec("K1", "", "")), status::ok);
    EXPECT_EQ(file.erase(rec("K1", "", "")), status::not_found);
    EXPECT_EQ(file.read(area), status::not_found);
    area = rec("", "", "U1");
    EXPECT_EQ(file.read(area, 2), status::not_found) << "the alternate key goes with the record";
}

TEST_F(IndexedTest, ARewriteAfterTheReadOfItsRecordKeepsEveryKeyRight) {
    const struct Case {
        const char* id;
        std::string rewritten;
        FileStatus result;
        std::string by_group, by_unique; // the record that READ by each alternate key gives
    } cases[] = {
        {"keys kept", rec("K1", "G", "U1", "new"), status::ok, "new", "new"},
        {"unique key changed", rec("K1", "G", "U9", "new"), status::ok, "new", "new"},
        {"duplicate key changed", rec("K1", "H", "U1", "new"), status::ok, "new", "new"},
        {"unique key taken", rec("K1", "G", "U2", "new"), status::duplicate_key, "old", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Makes the file anew for each case, so no rewrite carries over into the next one.
        File file = open_with({rec("K1", "G", "U1", "old"), rec("K2", "G", "U2", "other")});
        std::string area = rec("K1", "", "");
        ASSERT_EQ(file.read(area), status::ok);
        EXPECT_EQ(file.rewrite(c.rewritten), c.result);
        // After a refused rewrite the stored record is still the one the read put in area, so its
        // keys are the ones to search by.
        const std::string stored = c.result == status::ok ? c.rewritten : area;
        area = rec("", stored.substr(8, 6), "");
        // Only the first digit is checked, since K2 also has group G: the status is "02" while K1
        // stays in G and "00" once it moved to H.
        EXPECT_EQ(file.read(area, 1).first(), '0');
        EXPECT_EQ(area.substr(24, 3), c.by_group);
        area = rec("", "", stored.substr(14, 10));
        EXPECT_EQ(file.read(area, 2), status::ok);
        EXPECT_EQ(area.substr(24, 3), c.by_unique);
        // Keys are compared with their padding, hence U1 and eight spaces. Of the cases, just the
        // one that moves to U9 gets here.
        if (c.result == status::ok && stored.substr(14, 10) != "U1        ") {
            area = rec("", "", "U1");
            EXPECT_EQ(file.read(area, 2), status::not_found) << "the old key is gone";
        }
    }
}

TEST_F(IndexedTest, DuplicatesComeBackInTheOrderWritten) {
    File file = open_with({rec("C", "SAME", "UC"), rec("A", "SAME", "UA"), rec("Z", "OTHER", "UZ"),
                           rec("B", "SAME", "UB")});
    std::string area = rec("", "SAME", "");
    // A read by a key with a following duplicate says so ("02").
    EXPECT_EQ(file.read(area, 1), status::ok_duplicate_follows);
    EXPECT_EQ(area.substr(0, 1), "C");
    // The read by key 1 also set the order for READ NEXT, so A comes next as the second record
    // written with SAME, and B still follows it.
    EXPECT_EQ(file.read_next(area), status::ok_duplicate_follows);
    EXPECT_EQ(area.substr(0, 1), "A");
    EXPECT_EQ(file.read_next(area), status::ok);
    EXPECT_EQ(area.substr(0, 1), "B");

    // A rewrite that keeps the key keeps the place; one that gives the key anew goes last.
    EXPECT_EQ(file.rewrite(rec("C", "SAME", "UC", "kept")), status::ok);
    // A leaves SAME and comes back with the next rewrite, so it now stands behind B: the order C,
    // A, B becomes C, B, A.
    EXPECT_EQ(file.rewrite(rec("A", "OTHER", "UA")), status::ok);
    EXPECT_EQ(file.rewrite(rec("A", "SAME", "UA")), status::ok);
    EXPECT_EQ(file.start(StartOp::equal, rec("", "SAME", ""), 1), status::ok);
    EXPECT_EQ(primes_read(file), (std::vector<std::string>{"C       ", "B       ", "A       "}));
    // Positions on the last record whose key is SAME, not the first, so reading backwards gives
    // the duplicates in reverse and then Z, because OTHER sorts below SAME.
    EXPECT_EQ(file.start(StartOp::not_greater, rec("", "SAME", ""), 1), status::ok);
    EXPECT_EQ(primes_read(file, false),
              (std::vector<std::string>{"A       ", "B       ", "C       ", "Z       "}));
}

TEST_F(IndexedTest, KeysSortAsBytes) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte, where a plain C string would end. "A" and "B" are separate
    // literals because they would otherwise be read as further hex digits of the escape.
    File file = open_with({rec("\xff"s + "A", "G", "U1"), rec("\x00"s + "B", "G", "U2"),
                           rec("\x80"s, "G", "U3"), rec("\x7f"s, "G", "U4"),
                           rec("\x00"s + "A", "G", "U5")});
    // Bytes compare as unsigned values: 7F comes before 80 and FF. Compared as signed characters,
    // 80 and FF would come first.
    std::vector<std::string> expected{"\x00"s + "A", "\x00"s + "B", "\x7f"s, "\x80"s,
                                      "\xff"s + "A"};
    for (std::string& key : expected)
        key.resize(8, ' ');
    EXPECT_EQ(primes_read(file), expected);
    // The lowest and highest keys of a START are keys of value 0 and 255.
    EXPECT_EQ(file.start(StartOp::less, rec(std::string(8, '\xff'), "", "")), status::ok);
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(primes_read(file, false), reversed);
    EXPECT_EQ(file.start(StartOp::not_less, rec(std::string(8, '\0'), "", "")), status::ok);
    EXPECT_EQ(primes_read(file), expected);
}

TEST_F(IndexedTest, StartComparesOnTheKeyLengthGiven) {
    File file = open_with({rec("AB000001", "G", "U1"), rec("AB000002", "G", "U2"),
                           rec("AC000001", "G", "U3"), rec("BA000001", "G", "U4")});
    struct Case {
        const char* id;
        StartOp op;
        std::string_view key;
        std::size_t length;
        FileStatus status;
        std::string_view first; // what READ NEXT gives after it
    };
    // With a length of 2 just the first two key bytes count, so both AB records equal "AB":
    // greater skips them to AC000001, and not_greater stops at the later one, AB000002. Length 0
    // means the whole key, and 9 is refused because the key has 8 bytes.
    const Case cases[] = {
        {"eq-prefix", StartOp::equal, "AB", 2, status::ok, "AB000001"},
        {"eq-missing", StartOp::equal, "AD", 2, status::not_found, ""},
        {"gt-prefix", StartOp::greater, "AB", 2, status::ok, "AC000001"},
        {"ge-prefix", StartOp::not_less, "AC", 2, status::ok, "AC000001"},
        {"ge-between", StartOp::not_less, "AA", 2, status::ok, "AB000001"},
        {"lt-prefix", StartOp::less, "AC", 2, status::ok, "AB000002"},
        {"le-prefix", StartOp::not_greater, "AB", 2, status::ok, "AB000002"},
        {"lt-none", StartOp::less, "AB", 2, status::not_found, ""},
        {"gt-none", StartOp::greater, "BA", 2, status::not_found, ""},
        {"eq-full", StartOp::equal, "AB000002", 0, status::ok, "AB000002"},
        {"gt-full", StartOp::greater, "AB000002", 8, status::ok, "AC000001"},
        {"too-long", StartOp::equal, "AB", 9, status::record_length, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(file.start(c.op, rec(c.key, "", ""), 0, c.length), c.status);
        std::string area(k_length, ' ');
        if (c.status == status::ok) {
            EXPECT_EQ(file.read_next(area), status::ok);
            EXPECT_EQ(area.substr(0, 8), c.first);
        } else if (c.status == status::not_found) {
            // A START that finds nothing also drops the position set by the case before, so no
            // record may come from it.
            EXPECT_EQ(file.read_next(area), status::no_next_record);
        }
    }
}

TEST_F(IndexedTest, ReadNextAndPreviousMoveFromTheRecordRead) {
    File file = open_with({rec("K1", "G", "U1"), rec("K2", "G", "U2"), rec("K3", "G", "U3")});
    std::string area(k_length, ' ');
    EXPECT_EQ(file.read_previous(area), status::end_of_file) << "nothing before the first record";
    EXPECT_EQ(file.close(), status::ok);
    EXPECT_EQ(file.open(OpenMode::input), status::ok);
    EXPECT_EQ(primes_read(file), (std::vector<std::string>{"K1      ", "K2      ", "K3      "}));
    // primes_read already met the end, so this is a second read past it, and that has a status of
    // its own.
    EXPECT_EQ(file.read_next(area), status::no_next_record) << "after the end";

    area = rec("K2", "", "");
    EXPECT_EQ(file.read(area), status::ok);
    // The position is the record last read, so turning round does not give K2 again: previous
    // gives K1, and next then gives K2.
    EXPECT_EQ(file.read_previous(area), status::ok);
    EXPECT_EQ(area.substr(0, 2), "K1");
    EXPECT_EQ(file.read_next(area), status::ok);
    EXPECT_EQ(area.substr(0, 2), "K2");
    // The highest key below a value: START less, then READ PREVIOUS.
    EXPECT_EQ(file.start(StartOp::less, rec(std::string(8, '\xff'), "", "")), status::ok);
    // After START the record it found has not been read yet, so READ PREVIOUS gives K3 itself and
    // not K2.
    EXPECT_EQ(file.read_previous(area), status::ok);
    EXPECT_EQ(area.substr(0, 2), "K3");
}

TEST_F(IndexedTest, SequentialReadsSeeRecordsOthersChange) {
    File file = open_with({rec("K1", "G", "U1"), rec("K3", "G", "U3")}, OpenMode::input);
    File other(folder.file("DATA.DAT"), k_spec);
    ASSERT_EQ(other.open(OpenMode::io), status::ok);
    std::string area(k_length, ' ');
    EXPECT_EQ(file.read_next(area), status::ok);
    EXPECT_EQ(other.write(rec("K2", "G", "U2")), status::ok);
    EXPECT_EQ(other.erase(rec("K3", "", "")), status::ok);
    // Reading goes on by key after K1 in the file as it is now: K2, written behind this handle's
    // back, is seen, and the erased K3 is not. A snapshot taken at open would give K3 alone.
    EXPECT_EQ(primes_read(file), (std::vector<std::string>{"K2      "}));
}

TEST_F(IndexedTest, ExtendAddsRecordsInAscendingPrimeKeyOrder) {
    File file = open_with({rec("K2", "G", "U2")}, OpenMode::extend);
    EXPECT_EQ(file.write(rec("K3", "G", "U3")), status::ok);
    EXPECT_EQ(file.write(rec("K1", "G", "U1")), status::sequence_error);
    // An equal prime key counts as out of order too, and gives sequence_error where the i-o handle
    // of an earlier test gives duplicate_key.
    EXPECT_EQ(file.write(rec("K3", "G", "U9")), status::sequence_error);
    EXPECT_EQ(file.close(), status::ok);
    ASSERT_EQ(file.open(OpenMode::input), status::ok);
    EXPECT_EQ(primes_read(file), (std::vector<std::string>{"K2      ", "K3      "}));
}

TEST_F(IndexedTest, RecordsOfVaryingLengthAreStoredAsGivenAndReadWithBlanksAfter) {
    // Records of 12 to 40 bytes; the prime key +0 (8) lies in the shortest.
    FileSpec varying{records::Organisation::indexed, k_length, {{0, 8}}};
    varying.minimum_length = 12;
    File file(folder.file("VARY.DAT"), varying);
    ASSERT_EQ(file.open(OpenMode::output), status::ok);
    // Exactly 12 bytes, the shortest length allowed. The refused ones below have 8 and 41.
    EXPECT_EQ(file.write(std::string("K0000001shrt")), status::ok);
    EXPECT_EQ(file.write(rec("K0000002", "GROUPA", "UNIQUE0002", "full")), status::ok);
    EXPECT_EQ(file.write(std::string("K0000003 twenty bytes")), status::ok);
    for (const std::string& refused : {std::string("K0000004"), std::string(k_length + 1, 'K')})
        EXPECT_EQ(file.write(refused), status::record_length) << refused;
    ASSERT_EQ(file.close(), status::ok);

    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    // Filled with asterisks so that any byte the read fails to blank after a short record would
    // show.
    std::string area(k_length, '*');
    area.replace(0, 8, "K0000001");
    ASSERT_EQ(file.read(area), status::ok);
    EXPECT_EQ(area, record_of(k_length, {{0, "K0000001shrt"}}));
    // A rewrite may change the length of a record, here from 12 bytes to 19.
    EXPECT_EQ(file.rewrite(std::string("K0000001 longer now")), status::ok);
    std::string short_area(20, ' ');
    // The next record is K0000002 with its 40 bytes, which an area of 20 cannot take. The START
    // below sets the position afresh.
    EXPECT_EQ(file.read_next(short_area), status::record_length);
    std::vector<std::string> read;
    ASSERT_EQ(file.start(StartOp::not_less, record_of(k_length, {{0, "K0000001"}})), status::ok);
    while (file.read_next(area).successful())
        read.push_back(area);
    EXPECT_EQ(read,
              (std::vector<std::string>{record_of(k_length, {{0, "K0000001 longer now"}}),
                                        rec("K0000002", "GROUPA", "UNIQUE0002", "full"),
                                        record_of(k_length, {{0, "K0000003 twenty bytes"}})}));
    ASSERT_EQ(file.close(), status::ok);

    // A spec of one length does not take the file; the file of one length before is read by
    // the varying spec, but only for input.
    EXPECT_EQ(File(folder.file("VARY.DAT"), {records::Organisation::indexed, k_length, {{0, 8}}})
                  .open(OpenMode::input),
              status::attributes_conflict);
    open_with({rec("K0000001", "GROUPA", "UNIQUE0001", "fixed")}).close();
    FileSpec varying_keys = k_spec;
    // The last key ends at byte 24 (14 + 10), so even the shortest record holds all three keys.
    varying_keys.minimum_length = 24;
    File before(folder.file("DATA.DAT"), varying_keys);
    ASSERT_EQ(before.open(OpenMode::input), status::ok);
    ASSERT_EQ(before.read_next(area), status::ok);
    EXPECT_EQ(area, rec("K0000001", "GROUPA", "UNIQUE0001", "fixed"));
    before.close();
    EXPECT_EQ(before.open(OpenMode::io), status::attributes_conflict);
}

TEST_F(IndexedTest, OutputStartsTheFileEmpty) {
    File file = open_with({rec("K1", "G", "U1")}, OpenMode::output);
    EXPECT_EQ(file.close(), status::ok);
    ASSERT_EQ(file.open(OpenMode::input), status::ok);
    std::string area(k_length, ' ');
    // The first read of an empty file gives end_of_file; no_next_record is for reads after the end
    // was met.
    EXPECT_EQ(file.read_next(area), status::end_of_file);
}

} // namespace
} // namespace vuro::files::test
