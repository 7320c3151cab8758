/*
 * Kills a child process while it writes records to an indexed file and checks that the parent can
 * then open the file and read an unbroken run of whole records from the first one on. Record
 * contents follow from the record number alone, so the parent can rebuild what the child wrote
 * without sharing memory with it. The signal must come before the kill, or the file might hold
 * nothing worth checking.
 */
#include "files_support.hpp"

#include <cstdio>

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 64;
constexpr int k_writes = 10000;
const FileSpec k_spec{records::Organisation::indexed, k_length, {{0, 8}, {8, 2, true}}};

// Record i: its number as the prime key, a group, and a body that only record i has.
std::string record_number(int i) {
    char key[9], group[3];
    std::snprintf(key, sizeof key, "%08d", i);
    std::snprintf(group, sizeof group, "%02d", i % 7);
    std::string body;
    for (int n = 0; body.size() < k_length - 10; ++n)
        body += static_cast<char>('A' + (i * 31 + n) % 26);
    return record_of(k_length, {{0, key}, {8, group}, {10, body.substr(0, k_length - 10)}});
}

class CrashTest : public FilesTest {};

// Also for a file that one handle holds for itself.
TEST_F(CrashTest, KillInTheMiddleOfWritesLeavesAWholePrefix) {
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "held by one handle" : "shared");
        FileSpec spec = k_spec;
        spec.exclusive = exclusive;
        std::string path = folder.file(exclusive ? "HELD.DAT" : "CRASH.DAT");
        Child writer([&](Child& self) {
            File file(path, spec);
            if (file.open(OpenMode::output) != status::ok || file.close() != status::ok ||
                file.open(OpenMode::io) != status::ok)
                ::_exit(2);
            for (int i = 0; i < k_writes; ++i) {
                if (file.write(record_number(i)) != status::ok)
                    ::_exit(2);
                // Sent once records 0 to 1999 were written with status ok, which is why the parent
                // expects at least 2000.
                if (i == 1999)
                    self.signal();
            }
            for (;;)
                ::pause(); // finishing before the kill would prove nothing
        });
        ASSERT_TRUE(writer.wait_for_signal());
        writer.kill();

        File file(path, spec);
        ASSERT_EQ(file.open(OpenMode::input), status::ok);
        std::string area(k_length, ' ');
        int count = 0;
        FileStatus read;
        while ((read = file.read_next(area)) == status::ok) {
            // Keys ascend with i, so comparing record number count in full finds a gap, a torn
            // body or a wrong order.
            ASSERT_EQ(area, record_number(count)) << "record " << count;
            ++count;
        }
        EXPECT_EQ(read, status::end_of_file);
        EXPECT_GE(count, 2000);
        EXPECT_LT(count, k_writes) << "the kill came after the last write";
    }
}

} // namespace
} // namespace vuro::files::test
