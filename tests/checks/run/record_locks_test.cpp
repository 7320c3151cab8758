// A record that another station holds locked: the run waits for it and then goes on.
#include "tests/checks/run/check_run_fixture.hpp"

#include "platform/files/file.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"

#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace vuro::checks::testing {
namespace {

using namespace std::chrono_literals;

const std::string k_check_run = print_options('0', "250131");

class RecordLocks : public CheckRunTest {
  protected:
    // Holds the record of `key` (at the prime key's offset) locked while tavrel runs in
    // `mode`, and checks that the run is still waiting when the lock is let go.
    void run_against_lock(std::string_view host_path, const records::Layout& layout,
                          std::string_view key, std::string_view mode) {
        files::File file(host_file(host_path).string(), files::FileSpec::of(layout));
        ASSERT_EQ(file.open(files::OpenMode::io), files::status::ok);
        std::string record(layout.length, ' ');
        record.replace(layout.keys[0].offset, key.size(), key);
        ASSERT_EQ(file.read(record), files::status::ok);

        const pid_t run = start(mode, k_check_run);
        ASSERT_GT(run, 0);
        std::this_thread::sleep_for(700ms);
        EXPECT_EQ(waitpid(run, nullptr, WNOHANG), 0) << "the run did not wait for the lock";
        file.close();
        const Outcome out = wait_for(run);
        EXPECT_EQ(out.exit_code, 0) << out.err;
    }
};

TEST_F(RecordLocks, ALockedVoucherIsWaitedFor) {
    write_requests({RequestLine{}});
    run_against_lock("12\\APOPEN.DAT", records::apopen::k_layout, "000200000013", "5 ");
    EXPECT_EQ(requests()[0].substr(119, 11), "PRINTED   7");
    EXPECT_EQ(voucher("000013")["PAID_CHECK_NUMBER"], "001002");
}

TEST_F(RecordLocks, ALockedRegisterRecordIsWaitedFor) {
    write_requests({RequestLine{}});
    ASSERT_EQ(run("5 ", k_check_run).exit_code, 0);
    run_against_lock("12\\APCHKF.DAT", records::apchkf::k_layout, "10100000001002000000", "8 ");
    for (const Json& r : dump("12\\APCHKF.DAT", "APCHKF"))
        EXPECT_EQ(r["REGISTER_STATUS_CODE"], "8") << r["REGISTER_CHECK_NUMBER"];
}

} // namespace
} // namespace vuro::checks::testing
