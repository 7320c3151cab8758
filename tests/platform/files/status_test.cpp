/*
 * Checks the status that File gives when something is wrong: a description that does not match the
 * file, damaged or foreign content, an operation the mode or organisation does not allow, or no
 * file at all. Most tests run a table of cases over one path, removing or rebuilding the file
 * between cases, and use SCOPED_TRACE to name the failing case. Several also check that a refused
 * call leaves the handle in a usable state, closed or with its status kept.
 */
#include "files_support.hpp"

#include <sqlite3.h>

#include <fstream>
#include <functional>

namespace vuro::files::test {
namespace {

using records::Organisation;

constexpr std::size_t k_length = 30;
// The second key, bytes 6 to 9, has to allow duplicates: create() writes "GRP" there in every
// record, which a unique key would refuse.
const FileSpec k_spec{Organisation::indexed, k_length, {{0, 6}, {6, 4, true}}};

class StatusTest : public FilesTest {
  protected:
    std::string path = folder.file("FILE.DAT");

    // Keys count up from 100000, so they keep the six digits of the first key even for 2000
    // records, the last being 101999. Other specs passed here need room for the same two fields.
    void create(const FileSpec& spec = k_spec, int records = 3) {
        File file(path, spec);
        ASSERT_EQ(file.open(OpenMode::output), status::ok);
        for (int i = 0; i < records; ++i) {
            std::string key = std::to_string(100000 + i);
            ASSERT_EQ(file.write(record_of(spec.record_length, {{0, key}, {6, "GRP"}})),
                      status::ok);
        }
        ASSERT_EQ(file.close(), status::ok);
    }
};

TEST_F(StatusTest, OtherRecordLengthOrKeysGiveAttributesConflict) {
    create();
    struct Case {
        const char* id;
        FileSpec spec;
        FileStatus status;
    };
    // Each spec differs from the stored one in a single respect, down to the duplicates flag. The
    // last two are wrong in themselves: a first key that allows duplicates, and a key at 25 of
    // length 6 that ends at 31 in a record of 30. They get the same status as a mismatch.
    const Case cases[] = {
        {"same", k_spec, status::ok},
        {"length",
         {Organisation::indexed, 31, {{0, 6}, {6, 4, true}}},
         status::attributes_conflict},
        {"key-offset",
         {Organisation::indexed, 30, {{1, 6}, {6, 4, true}}},
         status::attributes_conflict},
        {"key-length",
         {Organisation::indexed, 30, {{0, 7}, {6, 4, true}}},
         status::attributes_conflict},
        {"duplicates", {Organisation::indexed, 30, {{0, 6}, {6, 4}}}, status::attributes_conflict},
        {"more-keys",
         {Organisation::indexed, 30, {{0, 6}, {6, 4, true}, {10, 2}}},
         status::attributes_conflict},
        {"relative", {Organisation::relative, 30, {}}, status::attributes_conflict},
        {"invalid-spec", {Organisation::indexed, 30, {{0, 6, true}}}, status::attributes_conflict},
        {"key-outside", {Organisation::indexed, 30, {{25, 6}}}, status::attributes_conflict},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (OpenMode mode : {OpenMode::input, OpenMode::io, OpenMode::extend}) {
            File file(path, c.spec);
            EXPECT_EQ(file.open(mode), c.status);
            // A refused OPEN must leave the handle closed.
            EXPECT_EQ(file.is_open(), c.status == status::ok);
        }
    }
}

// Files that are not data files, or damaged ones, give an error status (at OPEN or at the
// latest when their records are read), never a crash or made-up records; OUTPUT replaces them.
TEST_F(StatusTest, ForeignAndDamagedFilesGiveErrorStatuses) {
    // Opening for both reading and writing keeps the rest of the file; an output stream alone
    // would truncate it. The bytes follow a fixed pattern (3, 10, 17 and so on, wrapping at 256),
    // so each run does the same damage.
    auto overwrite = [&](std::streamoff at, std::size_t count) {
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(at);
        for (std::size_t i = 0; i < count; ++i)
            out.put(static_cast<char>(i * 7 + 3));
    };
    // Goes to SQLite directly, past File, to make a valid database without the tables of a data
    // file. It is closed before File opens the path.
    auto sqlite = [&](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    struct Case {
        const char* id;
        std::function<void()> make;
        FileStatus error; // given by OPEN, or by the reads when OPEN passed
    };
    const Case cases[] = {
        {"text", [&] { std::ofstream(path) << "100000GRP  some text\r\nmore text\r\n"; },
         status::attributes_conflict},
        {"empty", [&] { std::ofstream{path}; }, status::attributes_conflict},
        {"other-database", [&] { sqlite("CREATE TABLE t(x); INSERT INTO t VALUES(1);"); },
         status::attributes_conflict},
        {"header",
         [&] {
             create();
             // An SQLite database begins with a 16-byte format string. With that gone the file no
             // longer counts as a database, hence the same status as plain text.
             overwrite(0, 16);
         },
         status::attributes_conflict},
        {"schema-page",
         [&] {
             create();
             // Starts after SQLite's 100-byte header, so the file still passes for a database and
             // the damage shows only when the schema is read: a permanent error, not a conflict.
             overwrite(100, 3900);
         },
         status::permanent_error},
        {"record-pages",
         [&] {
             // The 2000 records carry 60000 bytes of data, so there are pages at 16384 and beyond
             // to damage. The start of the file stays intact, and OPEN may well pass.
             create(k_spec, 2000);
             overwrite(16384, 40000);
         },
         status::permanent_error},
        {"truncated",
         [&] {
             create(k_spec, 2000);
             // The header stays while later pages are cut off, so the file is shorter than the
             // database it describes.
             std::filesystem::resize_file(path, 16384);
         },
         status::permanent_error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::filesystem::remove(path);
        c.make();
        File file(path, k_spec);
        FileStatus opened = file.open(OpenMode::input);
        if (opened != status::ok) {
            EXPECT_EQ(opened, c.error);
        } else {
            std::string area(k_length, ' ');
            FileStatus read;
            // Records ahead of the damage may still be read with ok. The loop must then stop with
            // the error: an end_of_file here would mean that lost records went unnoticed, and the
            // check below would fail.
            while ((read = file.read_next(area)) == status::ok) {
            }
            EXPECT_EQ(read, c.error);
            // Needed before the OUTPUT below, which would otherwise give already_open. When the
            // first OPEN failed there is nothing to close.
            file.close();
        }
        // OUTPUT must succeed whatever the path held before, and the I-O open after it shows that
        // the replacement is a proper data file.
        EXPECT_EQ(file.open(OpenMode::output), status::ok);
        EXPECT_EQ(file.close(), status::ok);
        EXPECT_EQ(file.open(OpenMode::io), status::ok);
    }
}

TEST_F(StatusTest, OperationsRefusedByModeOrStateOrOrganisation) {
    const FileSpec relative{Organisation::relative, k_length, {}};
    const FileSpec lines = FileSpec::line_sequential(k_length);
    std::string area(k_length, ' ');
    std::string short_area(k_length - 1, ' ');
    // The operation is a std::function because many cases capture the areas above by reference;
    // those outlive the table.
    struct Case {
        const char* id;
        const FileSpec* spec;
        std::optional<OpenMode> mode; // none: the file stays closed
        std::function<FileStatus(File&)> operation;
        FileStatus status;
    };
    // The expected status depends on the kind of operation as well as on the state: on a closed
    // file a read gives not_open_input, a write not_open_output and a rewrite not_open_io. An
    // operation that the organisation lacks gets the same statuses although the file is open, as
    // with a read by key on a relative file. Key index 2 is the first one out of range, since
    // k_spec has keys 0 and 1.
    const Case cases[] = {
        {"open-twice", &k_spec, OpenMode::input, [](File& f) { return f.open(OpenMode::io); },
         status::already_open},
        {"close-closed", &k_spec, {}, [](File& f) { return f.close(); }, status::not_open},
        {"unlock-closed", &k_spec, {}, [](File& f) { return f.unlock(); }, status::not_open},
        {"read-closed",
         &k_spec,
         {},
         [&](File& f) { return f.read_next(area); },
         status::not_open_input},
        {"write-closed",
         &k_spec,
         {},
         [&](File& f) { return f.write(area); },
         status::not_open_output},
        {"rewrite-closed",
         &k_spec,
         {},
         [&](File& f) { return f.rewrite(area); },
         status::not_open_io},
        {"read-output", &k_spec, OpenMode::output, [&](File& f) { return f.read(area); },
         status::not_open_input},
        {"start-extend", &k_spec, OpenMode::extend,
         [&](File& f) { return f.start(StartOp::equal, area); }, status::not_open_input},
        {"write-input", &k_spec, OpenMode::input, [&](File& f) { return f.write(area); },
         status::not_open_output},
        {"rewrite-input", &k_spec, OpenMode::input, [&](File& f) { return f.rewrite(area); },
         status::not_open_io},
        {"delete-extend", &k_spec, OpenMode::extend, [&](File& f) { return f.erase(area); },
         status::not_open_io},
        {"short-record", &k_spec, OpenMode::io, [&](File& f) { return f.write(short_area); },
         status::record_length},
        {"bad-key-index", &k_spec, OpenMode::io, [&](File& f) { return f.read(area, 2); },
         status::record_length},
        {"relative-by-key", &relative, OpenMode::io, [&](File& f) { return f.read(area); },
         status::not_open_input},
        {"indexed-by-number", &k_spec, OpenMode::io,
         [&](File& f) { return f.read_relative(1, area); }, status::not_open_input},
        {"relative-too-far", &relative, OpenMode::io,
         [&](File& f) { return f.write(area, UINT64_MAX); }, status::boundary},
        {"lines-delete", &lines, OpenMode::io, [&](File& f) { return f.erase(area); },
         status::not_open_io},
        {"lines-write-io", &lines, OpenMode::io, [&](File& f) { return f.write(area); },
         status::not_open_output},
        {"lines-previous", &lines, OpenMode::input, [&](File& f) { return f.read_previous(area); },
         status::not_open_input},
        {"lines-start", &lines, OpenMode::input,
         [&](File& f) { return f.start(StartOp::equal, area); }, status::not_open_input},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::filesystem::remove(path);
        File file(path, *c.spec);
        // INPUT and I-O need an existing file, so OUTPUT creates an empty one first. Cases without
        // a mode run on a handle that was never opened, with no file at the path.
        if (c.mode) {
            ASSERT_TRUE(file.open(OpenMode::output).successful());
            ASSERT_EQ(file.close(), status::ok);
            ASSERT_EQ(file.open(*c.mode), status::ok);
        }
        EXPECT_EQ(c.operation(file), c.status);
        // The handle must also remember the status of a refused operation, not that of the last
        // one that worked.
        EXPECT_EQ(file.status(), c.status);
    }
}

TEST_F(StatusTest, MissingFilesByOpenMode) {
    // All three organisations must agree here, line files included, although they are stored
    // differently.
    for (const FileSpec& spec : {k_spec, FileSpec{Organisation::relative, k_length, {}},
                                 FileSpec::line_sequential(k_length)}) {
        SCOPED_TRACE(static_cast<int>(spec.organisation));
        std::filesystem::remove(path);
        File file(path, spec);
        EXPECT_EQ(file.open(OpenMode::input), status::file_missing);
        EXPECT_EQ(file.open(OpenMode::io), status::file_missing);
        // The two refused opens must not have created an empty file, or the EXTEND below would
        // give ok in place of ok_created.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(file.open(OpenMode::extend), status::ok_created);
        EXPECT_EQ(file.close(), status::ok);
        EXPECT_EQ(file.open(OpenMode::io), status::ok);
        EXPECT_EQ(file.close(), status::ok);
        // The handle is closed by now, as deletion is refused for a file in use. Opening the same
        // handle again then shows that it looks at the disk each time and does not rely on its
        // earlier success.
        EXPECT_EQ(delete_file(path), status::ok);
        EXPECT_EQ(file.open(OpenMode::input), status::file_missing);
    }
}

} // namespace
} // namespace vuro::files::test
