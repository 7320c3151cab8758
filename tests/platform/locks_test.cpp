/*
 * Pins down how handles on one data file shut each other out, at the level of records, of the
 * whole file and of the SQLite database beneath it. Each test creates the file afresh, opens two
 * or more handles, or a handle and a child process, and lets one hold something while the other
 * tries. A locking read holds its record until the same handle's next operation, so the order of
 * the calls is what is being tested: an extra call on a holder would end its lock. The later tests
 * add the change stamp, by which a scan learns that a record it read may be out of date.
 */
#include "files_support.hpp"

#include <sqlite3.h>

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 20;
// The key is the 4 bytes at offset 0, which a key such as K001 fills exactly.
const FileSpec k_indexed{records::Organisation::indexed, k_length, {{0, 4}}};
const FileSpec k_relative{records::Organisation::relative, k_length, {}};

// The key goes to bytes 0 to 3 and the body starts at byte 5, so a body has room for 15 of the 20
// bytes. Byte 4 is left to the filler of record_of.
std::string rec(std::string_view key, std::string_view body = "") {
    return record_of(k_length, {{0, key}, {5, body}});
}

class LocksTest : public FilesTest {
  protected:
    std::string path = folder.file("LOCKED.DAT");

    // Opening for output replaces what an earlier call left, so a test may call this once per
    // case, provided no handle still has the file open. A failed ASSERT leaves only this helper:
    // the test itself runs on.
    void create(const FileSpec& spec, std::initializer_list<std::string> records) {
        File file(path, spec);
        ASSERT_EQ(file.open(OpenMode::output), status::ok);
        for (const std::string& r : records)
            ASSERT_EQ(file.write(r), status::ok);
        ASSERT_EQ(file.close(), status::ok);
    }
};

TEST_F(LocksTest, RecordLockHeldByAnotherProcessUntilItDies) {
    create(k_indexed, {rec("K001", "original"), rec("K002", "other")});
    Child holder([&](Child& self) {
        File file(path, k_indexed);
        std::string area = rec("K001");
        // On failure the child exits without signalling, so the parent's wait does not take it for
        // a holder. _exit skips the exit handlers inherited from the test program.
        if (file.open(OpenMode::io) != status::ok || file.read(area) != status::ok)
            ::_exit(2);
        // The signal comes after the locking read, so the parent starts its attempts with the lock
        // surely in place.
        self.signal();
        // pause returns once a signal has been handled, hence the loop: the child must hold the
        // lock until it is killed.
        for (;;)
            ::pause();
    });
    ASSERT_TRUE(holder.wait_for_signal());

    File file(path, k_indexed);
    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    std::string area = rec("K001", "mine");
    EXPECT_EQ(file.read(area), status::record_locked);
    // A refused read leaves the caller's record area as it was.
    EXPECT_EQ(area, rec("K001", "mine"));
    EXPECT_EQ(file.rewrite(rec("K001", "changed")), status::record_locked);
    EXPECT_EQ(file.erase(rec("K001")), status::record_locked);
    // K001 exists already, yet the lock is reported and not the duplicate key.
    EXPECT_EQ(file.write(rec("K001", "again")), status::record_locked);
    // A read that asks for no lock passes the other process's lock and sees the stored record.
    EXPECT_EQ(file.read(area, 0, Lock::none), status::ok);
    EXPECT_EQ(area, rec("K001", "original"));
    // READ NEXT stops at the locked record and gives it once it is free.
    EXPECT_EQ(file.start(StartOp::not_less, rec("K000")), status::ok);
    EXPECT_EQ(file.read_next(area), status::record_locked);

    holder.kill();
    // The refused READ NEXT did not move the position: this one gives K001 and not K002. The child
    // had no chance to unlock, so its death alone freed the record.
    EXPECT_EQ(file.read_next(area), status::ok);
    EXPECT_EQ(area, rec("K001", "original"));
    area = rec("K001");
    EXPECT_EQ(file.read(area), status::ok);
    EXPECT_EQ(file.rewrite(rec("K001", "changed")), status::ok);
}

// Two handles of one process lock each other out like two processes.
TEST_F(LocksTest, LockLastsUntilTheHandlesNextOperation) {
    struct Case {
        const char* id;
        const FileSpec* spec;
        FileStatus (*release)(File&); // what the holder does after its locking READ
    };
    // Reads the second record by whichever means the organisation has: the number 2 for a relative
    // file, the key K002 for an indexed one.
    auto read_other = [](File& f) {
        std::string area = rec("K002");
        return f.spec().organisation == records::Organisation::relative ? f.read_relative(2, area)
                                                                        : f.read(area);
    };
    const Case cases[] = {
        {"unlock", &k_indexed, [](File& f) { return f.unlock(); }},
        {"next-read", &k_indexed, read_other},
        {"no-lock-read", &k_indexed,
         [](File& f) {
             std::string area = rec("K002");
             return f.read(area, 0, Lock::none);
         }},
        {"rewrite", &k_indexed, [](File& f) { return f.rewrite(rec("K001", "new")); }},
        {"close", &k_indexed, [](File& f) { return f.close(); }},
        {"failed-start", &k_indexed,
         [](File& f) { return f.start(StartOp::greater, rec("K999")); }},
        {"relative-unlock", &k_relative, [](File& f) { return f.unlock(); }},
        {"relative-rewrite", &k_relative, [](File& f) { return f.rewrite(rec("K001", "new")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The cases differ in organisation, so the file is made anew each time. The handles of the
        // previous case are gone by now, as they were local to the loop body.
        create(*c.spec, {rec("K001"), rec("K002")});
        bool relative = c.spec->organisation == records::Organisation::relative;
        auto read_first = [&](File& f, std::string& area) {
            return relative ? f.read_relative(1, area) : f.read(area);
        };
        File holder(path, *c.spec), other(path, *c.spec);
        ASSERT_EQ(holder.open(OpenMode::io), status::ok);
        ASSERT_EQ(other.open(OpenMode::io), status::ok);
        std::string area = rec("K001");
        ASSERT_EQ(read_first(holder, area), status::ok);
        // Proves that the lock was there, without which the successful read after the release
        // would show nothing.
        EXPECT_EQ(read_first(other, area), status::record_locked);
        c.release(holder); // whatever its status, it ends the lock
        EXPECT_EQ(read_first(other, area), status::ok);
    }
}

TEST_F(LocksTest, InputReadsNeitherTakeNorHeedLocks) {
    create(k_indexed, {rec("K001")});
    File holder(path, k_indexed), reader(path, k_indexed);
    ASSERT_EQ(holder.open(OpenMode::io), status::ok);
    ASSERT_EQ(reader.open(OpenMode::input), status::ok);
    std::string area = rec("K001");
    EXPECT_EQ(holder.read(area), status::ok);
    // The holder has K001 locked at this moment, and the input handle reads it all the same.
    EXPECT_EQ(reader.read(area), status::ok);
    EXPECT_EQ(holder.unlock(), status::ok);
    EXPECT_EQ(reader.read(area), status::ok);
    EXPECT_EQ(holder.read(area), status::ok) << "the input handle took no lock";
}

// A scan reads K001 and K002, then reads K001 again to rewrite it: it gets what the file holds
// whatever the other handle did meanwhile, holds its lock, and goes on after K002.
TEST_F(LocksTest, ARecordReadAgainIsTheOneStoredAndTheScanGoesOn) {
    struct Case {
        const char* id;
        // A handle's own rewrite must not hide a later change by the other handle, which is why
        // one case sets this.
        bool own_change_first;      // the scan rewrites K002 before it reads K001 again
        FileStatus (*other)(File&); // what another handle does meanwhile
        FileStatus reread;
        std::string expected;
    };
    auto nothing = [](File&) { return status::ok; };
    // The other handle has to read the record with a lock before it rewrites it. If that read
    // fails, its status is returned, so the ASSERT on the call shows the cause.
    auto change_it = [](File& f) {
        std::string area = rec("K001");
        return f.read(area) == status::ok ? f.rewrite(rec("K001", "theirs")) : f.status();
    };
    auto change_another = [](File& f) {
        std::string area = rec("K003");
        return f.read(area) == status::ok ? f.rewrite(rec("K003", "theirs")) : f.status();
    };
    auto delete_it = [](File& f) {
        std::string area = rec("K001");
        return f.read(area) == status::ok ? f.erase(area) : f.status();
    };
    const Case cases[] = {
        {"nobody changed it", false, nothing, status::ok, rec("K001", "as read")},
        {"another record changed", false, change_another, status::ok, rec("K001", "as read")},
        {"the other handle changed it", false, change_it, status::ok, rec("K001", "theirs")},
        {"changed after the scan's own change", true, change_it, status::ok, rec("K001", "theirs")},
        {"the other handle deleted it", false, delete_it, status::not_found,
         rec("K001", "as read")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        create(k_indexed, {rec("K001", "as read"), rec("K002"), rec("K003")});
        File scan(path, k_indexed), other(path, k_indexed);
        ASSERT_EQ(scan.open(OpenMode::io), status::ok);
        ASSERT_EQ(other.open(OpenMode::io), status::ok);
        // Taken before the first record is read, so that any change by the other handle after that
        // read makes the stamp out of date.
        const std::uint64_t stamp = scan.change_stamp();
        std::string first = rec("K000"), second = first;
        ASSERT_EQ(scan.start(StartOp::not_less, first), status::ok);
        ASSERT_EQ(scan.read_next(first), status::ok);
        // Reading K002 also ends the scan's lock on K001, which is what lets the other handle
        // change or delete that record.
        ASSERT_EQ(scan.read_next(second), status::ok);
        if (c.own_change_first) {
            ASSERT_EQ(scan.rewrite(rec("K002", "mine")), status::ok);
        }
        ASSERT_EQ(c.other(other), status::ok);

        // The area starts as the copy the scan read. After a deletion it must still hold that
        // copy, as the last case expects.
        std::string area = first;
        EXPECT_EQ(scan.reread(area, stamp), c.reread);
        EXPECT_EQ(area, c.expected);
        if (c.reread == status::ok) {
            std::string probe = rec("K001");
            // The second read has locked K001 again, whether or not the record had changed.
            EXPECT_EQ(other.read(probe), status::record_locked);
            EXPECT_EQ(scan.rewrite(rec("K001", "paid")), status::ok);
            EXPECT_EQ(other.read(probe, 0, Lock::none), status::ok);
            EXPECT_EQ(probe, rec("K001", "paid"));
        }
        std::string next = rec("K000");
        EXPECT_EQ(scan.read_next(next), status::ok);
        // Rereading and rewriting K001 did not move the scan back, or K002 would come again. Only
        // the key is compared, because in one case the other handle has changed the body of K003.
        EXPECT_EQ(next.substr(0, 4), "K003");
    }
}

TEST_F(LocksTest, FileInUseCannotBeReplacedOrDeleted) {
    create(k_indexed, {rec("K001")});
    File user(path, k_indexed), replacer(path, k_indexed);
    ASSERT_EQ(user.open(OpenMode::input), status::ok);
    EXPECT_EQ(replacer.open(OpenMode::output), status::file_locked);
    EXPECT_EQ(delete_file(path), status::file_locked);
    EXPECT_EQ(user.close(), status::ok);
    EXPECT_EQ(replacer.open(OpenMode::output), status::ok);
    // The exclusion works both ways: a handle open for output keeps out even a reader.
    EXPECT_EQ(user.open(OpenMode::input), status::file_locked);
    EXPECT_EQ(replacer.close(), status::ok);
    EXPECT_EQ(delete_file(path), status::ok);
    EXPECT_EQ(delete_file(path), status::file_missing);
    EXPECT_FALSE(std::filesystem::exists(path + ".lck"));
}

// A file that its users keep to one handle at a time: another handle's OPEN is refused while
// it is open.
TEST_F(LocksTest, AFileHeldByOneHandleCannotBeOpenedByAnother) {
    // A copy, so the other tests keep the shared spec without the exclusive flag.
    FileSpec spec = k_indexed;
    spec.exclusive = true;
    File holder(path, spec), other(path, spec);
    ASSERT_EQ(holder.open(OpenMode::output), status::ok);
    ASSERT_EQ(holder.close(), status::ok);
    ASSERT_EQ(holder.open(OpenMode::io), status::ok);
    EXPECT_EQ(other.open(OpenMode::input), status::file_locked);
    ASSERT_EQ(holder.close(), status::ok);
    EXPECT_EQ(other.open(OpenMode::input), status::ok);
}

// A database held by another writer (here a plain SQLite connection) does not hang: the
// operation gives up with "9A" after the busy timeout.
TEST_F(LocksTest, DatabaseBusyPastTheTimeoutGivesFileLocked) {
    create(k_indexed, {rec("K001")});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any change having to be made.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    File file(path, k_indexed);
    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    EXPECT_EQ(file.write(rec("K002")), status::file_locked);
    std::string area = rec("K001");
    EXPECT_EQ(file.read(area), status::ok) << "readers go on under WAL";
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The refused write left the handle usable, and it succeeds once the other connection has
    // rolled back.
    EXPECT_EQ(file.write(rec("K002")), status::ok);
}

// The change count moves before a change commits: a writer that dies once its commit is made
// leaves no change that other handles would take for the record they read. Here the commit
// cannot be made (another writer holds the database), and the count moved all the same.
TEST_F(LocksTest, AChangeIsCountedBeforeItsCommit) {
    create(k_indexed, {rec("K001", "as read")});
    File scan(path, k_indexed), writer(path, k_indexed);
    ASSERT_EQ(scan.open(OpenMode::io), status::ok);
    ASSERT_EQ(writer.open(OpenMode::io), status::ok);
    const std::uint64_t stamp = scan.change_stamp();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string area = rec("K001");
    // The record lock can be had while another connection holds the database's write lock, so the
    // refusal comes only at the rewrite.
    ASSERT_EQ(writer.read(area), status::ok);
    EXPECT_EQ(writer.rewrite(rec("K001", "theirs")), status::file_locked);
    EXPECT_NE(scan.change_stamp(), stamp);
    // The stamp came from the other handle, so this also shows that both handles started from the
    // same count.
    EXPECT_EQ(writer.change_stamp(), stamp) << "a handle's own changes leave its stamp";
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace
} // namespace vuro::files::test
