// A full disk: opens that need room end with the full-disk status "24" instead of killing the
// program, and work goes on once there is room again. The disk is a small memory file system
// mounted in a mount namespace of a child process (skipped where that is not allowed).
#include "files_support.hpp"

#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>

namespace vuro::files::test {
namespace {

constexpr std::size_t k_length = 20;
const FileSpec k_indexed{records::Organisation::indexed, k_length, {{0, 4}}};

constexpr int k_no_mount = 77;

bool write_text(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Mounts a file system of `size` bytes on `folder`, seen by this process alone.
bool mount_small_disk(const std::string& folder, const char* size) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !write_text("/proc/self/setgroups", "deny") ||
            !write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("vuro-full", folder.c_str(), "tmpfs", 0, size) == 0;
}

// Fills the disk of `folder` up to its last byte.
void fill(const std::string& folder) {
    const int fd = ::open((folder + "/FILLER").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

TEST(FullDisk, OpensThatNeedRoomSayTheDiskIsFull) {
    TempFolder folder;
    const std::string disk = folder.file("disk");
    const std::string results = folder.file("results");
    std::filesystem::create_directory(disk);
    Child child([&](Child&) {
        if (!mount_small_disk(disk, "size=256k"))
            ::_exit(k_no_mount);
        std::ofstream out(results);
        const std::string existing = disk + "/OLD.DAT";
        {
            File file(existing, k_indexed);
            if (file.open(OpenMode::output) != status::ok ||
                file.write(record_of(k_length, {{0, "K001"}})) != status::ok ||
                file.close() != status::ok)
                ::_exit(2);
        }
        // The file stays open at another handle, so its database needs no room to open;
        // another program removed its lock file, so opening it again makes a new one.
        File user(existing, k_indexed);
        if (user.open(OpenMode::input) != status::ok)
            ::_exit(2);
        std::filesystem::remove(existing + ".lck");
        fill(disk);
        const struct {
            const char* name;
            std::string path;
            OpenMode mode;
        } opens[] = {{"output", disk + "/NEW.DAT", OpenMode::output},
                     {"extend", disk + "/NEW.DAT", OpenMode::extend},
                     {"i-o", existing, OpenMode::io},
                     {"output-old", existing, OpenMode::output}};
        for (const auto& o : opens) {
            File file(o.path, k_indexed);
            std::string record = record_of(k_length, {{0, "K001"}});
            out << o.name << ' ' << file.open(o.mode).text();
            if (o.mode == OpenMode::io)
                out << ' ' << file.read(record).text();
            out << std::endl;
        }
        user.close();
        std::filesystem::remove(disk + "/FILLER");
        File file(existing, k_indexed);
        std::string record = record_of(k_length, {{0, "K001"}});
        const FileStatus opened = file.open(OpenMode::io);
        out << "room " << opened.text() << ' ' << file.read(record).text() << ' '
            << file.rewrite(record).text() << '\n';
        out.close();
        ::_exit(0);
    });
    const int ended = child.wait();
    if (WIFEXITED(ended) && WEXITSTATUS(ended) == k_no_mount)
        GTEST_SKIP() << "no mount namespace here";
    ASSERT_TRUE(WIFEXITED(ended)) << "the child died of signal " << WTERMSIG(ended);
    ASSERT_EQ(WEXITSTATUS(ended), 0);
    EXPECT_EQ(vuro::test::read_file(results), "output 24\n"
                                              "extend 24\n"
                                              "i-o 24 47\n"
                                              "output-old 24\n"
                                              "room 00 00 00\n");
}

} // namespace
} // namespace vuro::files::test
