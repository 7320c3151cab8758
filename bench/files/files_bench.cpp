// The file handler against bare SQLite on a 100,000-record indexed file: each operation of
// ours beside the same work done with raw prepared statements, like for like: one commit per
// operation, WAL journal, synchronous=NORMAL, the same page size and a checkpoint every
// 10,000 pages on both sides, and the same columns written (a REWRITE after the handle's own locked
// READ of an unchanged key writes the record bytes only, any other REWRITE every key). Usage:
// files_bench [FOLDER] [RECORDS]
//
// Prints `name: value` lines, three per operation: files.OPERATION.ours_us and .raw_us (best
// microseconds per operation) and .ratio (ours / raw).
#include "platform/files/file.hpp"
#include "platform/files/schema.hpp"
#include "records/layouts/vendor.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vuro;
using Clock = std::chrono::steady_clock;

const records::Layout& k_layout = records::vendor::k_layout;

// Pads the text with blanks and cuts it to exactly width bytes, so the record keeps its length and
// later offsets do not move. With width 31, "NNAME 5" gets 24 blanks.
void put(std::string& record, std::size_t offset, std::size_t width, const std::string& text) {
    record.replace(offset, width, (text + std::string(width, ' ')).substr(0, width));
}

// Builds the record for a number. 42 gives the prime key 000042 and the name "NNAME 42"; 1039
// gives that same name, since 1039 % 997 is 42. The generation changes only the address, so two
// generations of a number have equal keys.
std::string vendor(int number, int generation = 0) {
    std::string record(k_layout.length, ' ');
    char key[8];
    // Six digits keep keys distinct up to 999,999. A default run reaches 159,999: 100,000 loaded
    // records and three rounds of 20,000 new ones.
    std::snprintf(key, sizeof key, "%06d", number);
    put(record, 12, 6, key);                                      // prime key
    put(record, 0, 12, std::string("ID") + key);                  // with the prime: unique +0 (18)
    put(record, 18, 31, "NNAME " + std::to_string(number % 997)); // duplicates
    put(record, 49, 25, "ADDRESS " + std::to_string(generation));
    return record;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "files_bench: %s\n", what);
    // std::exit does not run the destructors of main's locals, and the folder of the run stays on
    // disk.
    std::exit(1);
}

void check(files::FileStatus status, const char* what) {
    if (!status.successful()) {
        std::fprintf(stderr, "files_bench: %s gave \"%c%c\"\n", what, status.first(),
                     status.second());
        std::exit(1);
    }
}

// Bare SQLite, with the statements a program would write by hand for the same file.
class Raw {
  public:
    explicit Raw(std::filesystem::path path) : m_path(std::move(path)) {
        open();
        // The page size must be set before WAL mode and the first table, because SQLite does not
        // change it afterwards in a WAL database.
        const std::string page_size =
            "PRAGMA page_size=" +
            std::to_string(files::Schema(files::FileSpec::of(k_layout)).page_size()) + ";";
        exec(page_size.c_str());
        // k0 is the prime key, k1 the name with duplicates and k2 the unique first 18 bytes. The
        // id in r_k1 puts equal names in order of insertion.
        exec("PRAGMA journal_mode=WAL;"
             "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB NOT NULL,"
             " k1 BLOB NOT NULL, k2 BLOB NOT NULL);"
             "CREATE UNIQUE INDEX r_k0 ON records(k0); CREATE INDEX r_k1 ON records(k1, id);"
             "CREATE UNIQUE INDEX r_k2 ON records(k2);");
        // Statements are compiled against the schema, so the table must exist by now.
        prepare_all();
    }
    ~Raw() { close(); }

    // Closed and opened again where ours is, so that both files are in the same state.
    void reopen() {
        // Closing the only connection lets SQLite move the WAL into the database file. Statements
        // belong to their connection, so they are prepared again.
        close();
        open();
        prepare_all();
    }

    void write(const std::string& r) { run(m_insert, r, true, SQLITE_DONE); }
    void rewrite(const std::string& r) { run(m_update, r, true, SQLITE_DONE); }
    // The record bytes only, as ours writes them after its own locked READ of the record.
    void rewrite_data(const std::string& r) {
        sqlite3_bind_blob(m_update_data, 1, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
        // The prime key lies at bytes 12 to 17 of the record and selects the row.
        sqlite3_bind_blob(m_update_data, 2, r.data() + 12, 6, SQLITE_STATIC);
        if (sqlite3_step(m_update_data) != SQLITE_DONE)
            fail(sqlite3_errmsg(m_db));
        sqlite3_reset(m_update_data);
    }
    // The record serves both ways: its key bytes choose the row, then the stored data replaces the
    // whole of it.
    void read(std::string& r) {
        sqlite3_bind_blob(m_read, 1, r.data() + 12, 6, SQLITE_STATIC);
        if (sqlite3_step(m_read) != SQLITE_ROW)
            fail("raw read");
        // The column's memory is valid only until the statement is reset, so the bytes are copied
        // first.
        r.assign(static_cast<const char*>(sqlite3_column_blob(m_read, 0)),
                 static_cast<std::size_t>(sqlite3_column_bytes(m_read, 0)));
        sqlite3_reset(m_read);
    }
    void rewind() { m_last.assign(6, '\0'); }
    // Each call is a fresh search for the smallest key above the last one given, so after 000041
    // comes 000042. At the end it returns false and leaves the record and m_last unchanged.
    bool read_next(std::string& r) {
        sqlite3_bind_blob(m_next, 1, m_last.data(), static_cast<int>(m_last.size()), SQLITE_STATIC);
        bool found = sqlite3_step(m_next) == SQLITE_ROW;
        if (found) {
            r.assign(static_cast<const char*>(sqlite3_column_blob(m_next, 0)),
                     static_cast<std::size_t>(sqlite3_column_bytes(m_next, 0)));
            m_last.assign(r, 12, 6);
        }
        sqlite3_reset(m_next);
        return found;
    }

  private:
    void open() {
        if (sqlite3_open_v2(m_path.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            fail("raw open");
        // These settings belong to the connection and are repeated at each open, whereas WAL mode
        // is stored in the database file and is set once.
        exec("PRAGMA synchronous=NORMAL; PRAGMA mmap_size=268435456; "
             "PRAGMA wal_autocheckpoint=10000;");
    }
    void close() {
        // SQLite refuses to close a connection that still has statements, so they go first.
        // Finalizing a null pointer does nothing.
        for (sqlite3_stmt* s : {m_insert, m_read, m_next, m_update, m_update_data})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    void prepare_all() {
        m_insert = prepare("INSERT INTO records(data, k0, k1, k2) VALUES(?1, ?2, ?3, ?4)");
        m_read = prepare("SELECT data FROM records WHERE k0 = ?1");
        m_next = prepare("SELECT data FROM records WHERE k0 > ?1 ORDER BY k0 LIMIT 1");
        // Uses the same parameter numbers as the INSERT, 1 for the data and 2 to 4 for the keys,
        // so that run can bind for both.
        m_update = prepare("UPDATE records SET data = ?1, k1 = ?3, k2 = ?4 WHERE k0 = ?2");
        // Leaves out k1 and k2, so their indexes need no work.
        m_update_data = prepare("UPDATE records SET data = ?1 WHERE k0 = ?2");
    }
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(m_db));
        return s;
    }
    void run(sqlite3_stmt* s, const std::string& r, bool keys, int expected) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so the record must
        // stay unchanged until the step is done.
        sqlite3_bind_blob(s, 1, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
        if (keys) {
            sqlite3_bind_blob(s, 2, r.data() + 12, 6, SQLITE_STATIC);
            sqlite3_bind_blob(s, 3, r.data() + 18, 31, SQLITE_STATIC);
            sqlite3_bind_blob(s, 4, r.data(), 18, SQLITE_STATIC);
        }
        // No transaction is opened around the step, so each one commits by itself.
        if (sqlite3_step(s) != expected)
            fail(sqlite3_errmsg(m_db));
        sqlite3_reset(s);
    }

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr, *m_read = nullptr, *m_next = nullptr, *m_update = nullptr,
                 *m_update_data = nullptr;
    std::string m_last = std::string(6, '\0');
};

double seconds(const std::function<void()>& work) {
    auto begin = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Runs ours and raw by turns, `rounds` times each (round r given to both), and prints the
// best time of each side per operation and their ratio.
void compare(const char* operation, int count, int rounds, const std::function<void(int)>& ours,
             const std::function<void(int)>& raw) {
    // Larger than any real time, so the first round replaces it.
    double best_ours = 1e30, best_raw = 1e30;
    for (int round = 0; round < rounds; ++round) {
        // Both sides take turns within a round, so a slow spell of the machine is less likely to
        // hit one side only.
        best_ours = std::min(best_ours, seconds([&] { ours(round); }));
        best_raw = std::min(best_raw, seconds([&] { raw(round); }));
    }
    // Seconds per round become microseconds per operation: 0.1 s for 20,000 operations is 5.00.
    // The ratio needs no count, as both sides do the same number.
    std::printf("files.%s.ours_us: %.2f\nfiles.%s.raw_us: %.2f\nfiles.%s.ratio: %.2f\n", operation,
                best_ours / count * 1e6, operation, best_raw / count * 1e6, operation,
                best_ours / best_raw);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    int records = argc > 2 ? std::atoi(argv[2]) : 100000;
    // The process number keeps runs at the same time apart, and the removal at the end takes this
    // subfolder, not the folder the user named.
    folder /= "vuro-files-bench-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::string ours_path = (folder / "VENDOR.DAT").string();
    Raw raw(folder / "raw.db");
    files::File file(ours_path, files::FileSpec::of(k_layout));

    // A fixed seed repeats the same order from run to run with the same library.
    std::mt19937 random(2024);
    std::vector<int> order(static_cast<std::size_t>(records));
    for (int i = 0; i < records; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    // Never more than the records loaded, so order can be indexed up to sample.
    const int sample = std::min(records, 20000);
    // Built ahead, so that the write times do not include making the records.
    std::vector<std::string> shuffled;
    for (int i = 0; i < records; ++i)
        shuffled.push_back(vendor(order[static_cast<std::size_t>(i)]));

    std::printf("files.records: %d\nfiles.sample: %d\n", records, sample);
    check(file.open(files::OpenMode::output), "open output");
    // One round only: a second would write the same keys again, which the unique indexes of the
    // raw side reject.
    compare(
        "write_output_random_keys", records, 1,
        [&](int) {
            for (const std::string& r : shuffled)
                check(file.write(r), "write");
        },
        [&](int) {
            for (const std::string& r : shuffled)
                raw.write(r);
        });
    check(file.close(), "close");
    raw.reopen();

    std::string area(k_layout.length, ' ');
    auto keyed_reads = [&](files::Lock lock) {
        // The lock is captured by value because the parameter is gone once the outer lambda has
        // returned; the other names live in main.
        return [&, lock](int) {
            for (int i = 0; i < sample; ++i) {
                // Building the record is part of the timed work, and raw_reads does the same, so
                // the cost falls on both sides.
                area = vendor(order[static_cast<std::size_t>(i)]);
                check(file.read(area, 0, lock), "read");
            }
        };
    };
    auto raw_reads = [&](int) {
        for (int i = 0; i < sample; ++i) {
            area = vendor(order[static_cast<std::size_t>(i)]);
            raw.read(area);
        }
    };
    auto next_reads = [&](files::Lock lock) {
        return [&, lock](int) {
            std::string lowest(k_layout.length, '\0');
            check(file.start(files::StartOp::not_less, lowest), "start");
            int n = 0;
            // Any status but ok ends the loop, so the count below is what tells a full pass from
            // one that stopped early.
            while (file.read_next(area, lock) == files::status::ok)
                ++n;
            if (n != records)
                fail("read next count");
        };
    };
    auto raw_nexts = [&](int) {
        raw.rewind();
        while (raw.read_next(area)) {
        }
    };
    constexpr int k_rounds = 3;
    check(file.open(files::OpenMode::input), "open input");
    compare("read_key_input", sample, k_rounds, keyed_reads(files::Lock::automatic), raw_reads);
    compare("read_next_input", records, k_rounds, next_reads(files::Lock::automatic), raw_nexts);
    check(file.close(), "close");

    check(file.open(files::OpenMode::io), "open io");
    raw.reopen();
    compare("read_key_io_locking", sample, k_rounds, keyed_reads(files::Lock::automatic),
            raw_reads);
    // Measured against the same raw reads as the locking run, so the two ratios show what the
    // record lock costs.
    compare("read_key_io_no_lock", sample, k_rounds, keyed_reads(files::Lock::none), raw_reads);
    compare("read_next_io_locking", records, k_rounds, next_reads(files::Lock::automatic),
            raw_nexts);

    // Two versions of the sample with equal keys and other addresses. Rounds 0, 1 and 2 write
    // versions 0, 1 and 0, so within a comparison each round changes what the one before stored.
    std::vector<std::string> changed[2];
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < sample; ++i)
            changed[g].push_back(vendor(order[static_cast<std::size_t>(i)], g + 1));
    compare(
        "rewrite_io", sample, k_rounds,
        [&](int round) {
            for (const std::string& r : changed[round % 2])
                check(file.rewrite(r), "rewrite");
        },
        [&](int round) {
            for (const std::string& r : changed[round % 2])
                raw.rewrite(r);
        });
    compare(
        "read_rewrite_io_locking", sample, k_rounds,
        [&](int round) {
            for (const std::string& r : changed[round % 2]) {
                // The read needs the key in area and then overwrites area with the stored record,
                // so the new contents are kept apart in r.
                area = r;
                check(file.read(area), "read");
                check(file.rewrite(r), "rewrite");
            }
        },
        [&](int round) {
            for (const std::string& r : changed[round % 2]) {
                area = r;
                raw.read(area);
                raw.rewrite_data(r);
            }
        });
    // Numbers start above the loaded ones and each round has its own range: by default round 1
    // writes 120,000 to 139,999. An overlap would break the unique keys.
    auto added = [&](int round, int i) { return vendor(records + round * sample + i); };
    compare(
        "write_io_new_keys", sample, k_rounds,
        [&](int round) {
            for (int i = 0; i < sample; ++i)
                check(file.write(added(round, i)), "write");
        },
        [&](int round) {
            for (int i = 0; i < sample; ++i)
                raw.write(added(round, i));
        });
    check(file.close(), "close");

    std::error_code ignored;
    // The raw database is still open here; Unix allows its files to be removed, and the error code
    // form does not throw if something stays behind.
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
