#include "files_support.hpp"
#include "platform/files/lock_file.hpp"
#include "tests/support/held_database.hpp"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 20;
const FileSpec k_indexed{records::Organisation::indexed, k_length, {{0, 4}}};
const FileSpec k_relative{records::Organisation::relative, k_length, {}};

std::string rec(std::string_view key, std::string_view body = "") {
    return record_of(k_length, {{0, key}, {5, body}});
}

class LocksTest : public FilesTest {
  protected:
    std::string path = folder.file("LOCKED.DAT");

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
        if (file.open(OpenMode::io) != status::ok || file.read(area) != status::ok)
            ::_exit(2);
        self.signal();
        for (;;)
            ::pause();
    });
    ASSERT_TRUE(holder.wait_for_signal());

    File file(path, k_indexed);
    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    std::string area = rec("K001", "mine");
    EXPECT_EQ(file.read(area), status::record_locked);
    EXPECT_EQ(area, rec("K001", "mine"));
    EXPECT_EQ(file.rewrite(rec("K001", "changed")), status::record_locked);
    EXPECT_EQ(file.erase(rec("K001")), status::record_locked);
    EXPECT_EQ(file.write(rec("K001", "again")), status::record_locked);
    EXPECT_EQ(file.read(area, 0, Lock::none), status::ok);
    EXPECT_EQ(area, rec("K001", "original"));
    // READ NEXT stops at the locked record and gives it once it is free.
    EXPECT_EQ(file.start(StartOp::not_less, rec("K000")), status::ok);
    EXPECT_EQ(file.read_next(area), status::record_locked);

    holder.kill();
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
        bool own_change_first;      // the scan rewrites K002 before it reads K001 again
        FileStatus (*other)(File&); // what another handle does meanwhile
        FileStatus reread;
        std::string expected;
    };
    auto nothing = [](File&) { return status::ok; };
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
        const std::uint64_t stamp = scan.change_stamp();
        std::string first = rec("K000"), second = first;
        ASSERT_EQ(scan.start(StartOp::not_less, first), status::ok);
        ASSERT_EQ(scan.read_next(first), status::ok);
        ASSERT_EQ(scan.read_next(second), status::ok);
        if (c.own_change_first) {
            ASSERT_EQ(scan.rewrite(rec("K002", "mine")), status::ok);
        }
        ASSERT_EQ(c.other(other), status::ok);

        std::string area = first;
        EXPECT_EQ(scan.reread(area, stamp), c.reread);
        EXPECT_EQ(area, c.expected);
        if (c.reread == status::ok) {
            std::string probe = rec("K001");
            EXPECT_EQ(other.read(probe), status::record_locked);
            EXPECT_EQ(scan.rewrite(rec("K001", "paid")), status::ok);
            EXPECT_EQ(other.read(probe, 0, Lock::none), status::ok);
            EXPECT_EQ(probe, rec("K001", "paid"));
        }
        std::string next = rec("K000");
        EXPECT_EQ(scan.read_next(next), status::ok);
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
    EXPECT_EQ(user.open(OpenMode::input), status::file_locked);
    EXPECT_EQ(replacer.close(), status::ok);
    EXPECT_EQ(delete_file(path), status::ok);
    EXPECT_EQ(delete_file(path), status::file_missing);
    EXPECT_FALSE(std::filesystem::exists(path + ".lck"));
}

// A file that its users keep to one handle at a time: another handle's OPEN is refused while
// it is open.
TEST_F(LocksTest, AFileHeldByOneHandleCannotBeOpenedByAnother) {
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
    vuro::test::HeldDatabase held(path);
    File file(path, k_indexed);
    ASSERT_EQ(file.open(OpenMode::io), status::ok);
    EXPECT_EQ(file.write(rec("K002")), status::file_locked);
    std::string area = rec("K001");
    EXPECT_EQ(file.read(area), status::ok) << "readers go on under WAL";
    held.release();
    EXPECT_EQ(file.write(rec("K002")), status::ok);
}

// A rewrite whose commit waits for the database while the scan takes its stamp and reads the
// record without the lock: the scan's read again gives what the rewrite stored.
TEST_F(LocksTest, ARecordReadWhileAChangeIsUnderWayIsReadAgain) {
    create(k_indexed, {rec("K001", "as read")});
    File scan(path, k_indexed), writer(path, k_indexed);
    ASSERT_EQ(scan.open(OpenMode::io), status::ok);
    ASSERT_EQ(writer.open(OpenMode::io), status::ok);
    LockFile counts;
    ASSERT_TRUE(counts.open(path + ".lck", false));
    vuro::test::HeldDatabase held(path);
    FileStatus rewritten = status::permanent_error;
    std::thread change([&] {
        std::string area = rec("K001");
        if (writer.read(area) == status::ok)
            rewritten = writer.rewrite(rec("K001", "theirs"));
    });
    auto under_way = [&] { return !counts.unchanged_since(counts.changes_ended()); };
    for (int tries = 0; !under_way() && tries < 2000; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(under_way()) << "the rewrite waits for the database";

    const std::uint64_t stamp = scan.change_stamp();
    std::string area = rec("K001");
    EXPECT_EQ(scan.read(area, 0, Lock::none), status::ok);
    EXPECT_EQ(area, rec("K001", "as read"));
    held.release();
    change.join();
    ASSERT_EQ(rewritten, status::ok);
    EXPECT_EQ(scan.reread(area, stamp), status::ok);
    EXPECT_EQ(area, rec("K001", "theirs"));
}

// Makes the SQLite connections that the process opens from now on end the process just before
// the first commit once armed, or just after it.
class DeathAtCommit {
  public:
    explicit DeathAtCommit(bool after) {
        s_after = after;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
    }
    void arm() { s_armed = true; }

  private:
    static int install(sqlite3* db, const char**, const sqlite3_api_routines*) {
        // The profile callback follows a statement's end, and so its autocommit.
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &after_statement, nullptr);
        sqlite3_commit_hook(db, &before_commit, nullptr);
        return SQLITE_OK;
    }
    static int after_statement(unsigned, void*, void* statement, void*) {
        std::string_view sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (s_armed && s_after && sql.starts_with("UPDATE"))
            ::_exit(0);
        return 0;
    }
    static int before_commit(void*) {
        if (s_armed && !s_after)
            ::_exit(0);
        return 0;
    }
    static inline bool s_after = false;
    static inline bool s_armed = false;
};

// A writer killed in the midst of its REWRITE, after the scan read the record without the
// lock: the scan's read again gives what the file holds.
TEST_F(LocksTest, AWriterKilledInItsChangeLeavesNoRecordTrustedAsRead) {
    const struct Case {
        const char* id;
        bool after_commit;
        std::string stored;
    } cases[] = {
        {"killed before its commit", false, rec("K001", "as read")},
        {"killed after its commit", true, rec("K001", "theirs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        delete_file(path); // and its lock file, with the counts that the last case left apart
        create(k_indexed, {rec("K001", "as read")});
        File scan(path, k_indexed);
        ASSERT_EQ(scan.open(OpenMode::io), status::ok);
        const std::uint64_t stamp = scan.change_stamp();
        std::string area = rec("K001");
        ASSERT_EQ(scan.read(area, 0, Lock::none), status::ok);

        Child writer([&](Child& self) {
            DeathAtCommit death(c.after_commit);
            File file(path, k_indexed);
            std::string record = rec("K001");
            if (file.open(OpenMode::io) != status::ok || file.read(record) != status::ok)
                ::_exit(2);
            death.arm();
            self.signal();
            file.rewrite(rec("K001", "theirs"));
            ::_exit(3);
        });
        ASSERT_TRUE(writer.wait_for_signal());
        EXPECT_EQ(WEXITSTATUS(writer.wait()), 0) << "the writer died at its commit";

        EXPECT_EQ(scan.reread(area, stamp), status::ok);
        EXPECT_EQ(area, c.stored);
        LockFile counts;
        ASSERT_TRUE(counts.open(path + ".lck", false));
        EXPECT_FALSE(counts.unchanged_since(counts.changes_ended()))
            << "the killed change stays under way: no record read without the lock is trusted";
    }
}

// Locking reads by the prime key, by an alternate key and in key order while another handle
// keeps rewriting the records: each record read under its lock is the one stored.
TEST_F(LocksTest, ALockingReadGivesTheRecordStoredWhileAnotherHandleRewritesIt) {
    const FileSpec spec{records::Organisation::indexed, k_length, {{0, 4}, {5, 8, true}}};
    auto record = [](int key, long version) {
        return record_of(
            k_length,
            {{0, "K00" + std::to_string(key)}, {5, "GROUP"}, {13, std::to_string(version)}});
    };
    {
        File file(path, spec);
        ASSERT_EQ(file.open(OpenMode::output), status::ok);
        for (int key = 1; key <= 3; ++key)
            ASSERT_EQ(file.write(record(key, 0)), status::ok);
    }
    File reader(path, spec), writer(path, spec), probe(path, spec);
    for (File* f : {&reader, &writer, &probe})
        ASSERT_EQ(f->open(OpenMode::io), status::ok);
    std::atomic<bool> done{false};
    std::thread rewrites([&] {
        for (long version = 1; !done; ++version) {
            std::string area = record(static_cast<int>(version % 3) + 1, 0);
            if (writer.read(area) == status::ok)
                writer.rewrite(record(area[3] - '0', version));
        }
    });
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string area = record(1, 0), stored;
        FileStatus read = round % 2 ? reader.read(area, 1)
                                    : (reader.start(StartOp::not_less, record(round % 3 + 1, 0)),
                                       reader.read_next(area));
        if (read.first() != '0')
            continue;
        stored = area;
        EXPECT_EQ(probe.read(stored, 0, Lock::none), status::ok);
        EXPECT_EQ(area, stored) << "round " << round;
        ++checked;
    }
    done = true;
    rewrites.join();
    EXPECT_GT(checked, 0);
}

// A REWRITE after a read again that was only locked stores the keys of the record it is given
// in the indexes, even where the record area given to read again was not the stored one.
TEST_F(LocksTest, ARewriteAfterAReadAgainKeepsTheIndexesOfTheRecordItStores) {
    const FileSpec spec{records::Organisation::indexed, k_length, {{0, 4}, {5, 6}}};
    {
        File file(path, spec);
        ASSERT_EQ(file.open(OpenMode::output), status::ok);
        ASSERT_EQ(file.write(rec("K001", "GROUPA")), status::ok);
    }
    File scan(path, spec);
    ASSERT_EQ(scan.open(OpenMode::io), status::ok);
    std::string area = rec("K001", "GROUPB");
    ASSERT_EQ(scan.reread(area, scan.change_stamp()), status::ok);
    ASSERT_EQ(scan.rewrite(area), status::ok);
    std::string by_group = rec("", "GROUPB");
    EXPECT_EQ(scan.read(by_group, 1), status::ok);
    EXPECT_EQ(by_group, rec("K001", "GROUPB"));
    by_group = rec("", "GROUPA");
    EXPECT_EQ(scan.read(by_group, 1), status::not_found);
}

} // namespace
} // namespace vuro::files::test
