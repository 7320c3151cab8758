// A power cut while a file is open: a change is kept only once File::sync synced it. The writer is
// power_cut_probe, whose power fails as it exits (tests/support/power_cut.cpp).
#include "files_support.hpp"

namespace vuro::files::test {
namespace {

// Runs the probe on `path` with the power failing as it exits; its wait status.
int write_then_cut(const std::string& path, const char* kind, const char* how) {
    const std::string probe = vuro::test::built_program("power_cut_probe").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("VURO_POWER_CUT", "exit", 1);
        ::execl(probe.c_str(), probe.c_str(), path.c_str(), kind, how, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

struct Case {
    const char* kind;
    const char* how;
    bool kept;
};

class PowerCutTest : public FilesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PowerCutTest, AChangeIsKeptOnlyOnceSynced) {
    const Case& c = GetParam();
    const std::string path = folder.file("SAVED.DAT");
    const bool indexed = std::string_view(c.kind) == "indexed";
    const FileSpec spec = indexed ? FileSpec{records::Organisation::indexed, 8, {{0, 4}}}
                                  : FileSpec::line_sequential(8);
    {
        File made(path, spec);
        ASSERT_EQ(made.open(OpenMode::output), status::ok);
        ASSERT_EQ(made.close(), status::ok);
    }
    const int ended = write_then_cut(path, c.kind, c.how);
    ASSERT_TRUE(WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL) << "wait status " << ended;

    File file(path, spec);
    ASSERT_EQ(file.open(OpenMode::input), status::ok);
    std::string record(8, ' ');
    const FileStatus read = file.read_next(record);
    if (c.kept) {
        EXPECT_EQ(read, status::ok);
        EXPECT_EQ(record, "0001SAVE");
    } else {
        EXPECT_EQ(read, status::end_of_file);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerCutTest,
                         ::testing::Values(Case{"indexed", "plain", false},
                                           Case{"indexed", "sync", true},
                                           Case{"line", "plain", false},
                                           Case{"line", "sync", true}));

} // namespace
} // namespace vuro::files::test
