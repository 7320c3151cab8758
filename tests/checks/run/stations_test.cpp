// Two stations on one bank account, and data files that another process holds: runs started
// together never print a number twice, a bank held past the wait fails the request, a
// write that does not store takes the request's checks back, and what another station writes
// to a voucher while a run pays it is kept.
#include "tests/checks/run/check_run_fixture.hpp"

#include "platform/files/file.hpp"
#include "platform/files/named_lock.hpp"
#include "records/codec.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/cshact.hpp"
#include "tests/support/held_database.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;
namespace ap = records::apopen;

const std::string k_check_run = print_options('0', "250131");

class Stations : public CheckRunTest {
  protected:
    void reset_community() {
        for (const char* name : {"APOPEN", "APCHKF", "CSHACT"})
            load_community_file(name);
        fs::remove_all(root() / "prints");
    }
    static constexpr int k_payees = 30;
};

TEST_F(Stations, TwoRunsStartedTogetherOnOneBankNeverShareANumber) {
    for (int attempt = 1; attempt <= 20; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        reset_community();
        load_payees(k_payees); // long enough for the two runs to overlap
        write_requests({RequestLine{}}, "REQ1.TXT");
        write_requests({RequestLine{}}, "REQ2.TXT");
        const pid_t first = start("5 ", k_check_run, {}, "REQ1.TXT");
        const pid_t second = start("5 ", k_check_run, {}, "REQ2.TXT");
        EXPECT_EQ(wait_for(first).exit_code, 0);
        EXPECT_EQ(wait_for(second).exit_code, 0);

        std::map<std::string, int> printed; // check number -> PDFs that show it
        std::set<std::vector<std::string>> pdfs;
        for (const fs::path& pdf : printed_pdfs()) {
            const std::vector<std::string> numbers = check_numbers_of(pdf);
            for (const std::string& n : numbers)
                ++printed[n];
            pdfs.insert(numbers);
        }
        for (const auto& [number, count] : printed)
            EXPECT_EQ(count, 1) << number;
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(last_check_used("01"), printed.rbegin()->first);
        EXPECT_EQ(printed.size(), static_cast<std::size_t>(k_payees));
        // One request printed every check; the other found its vouchers paid.
        int printed_requests = 0;
        for (const char* file : {"REQ1.TXT", "REQ2.TXT"}) {
            const std::string line = requests(file)[0];
            if (line.substr(119, 11) == "PRINTED   7") {
                ++printed_requests;
                EXPECT_EQ(line.substr(89, 12), "001001001031");
                EXPECT_EQ(pdfs.size(), 1u);
            } else {
                EXPECT_EQ(line.substr(101, 29), "000000000000000.00FAILED    9") << line;
            }
        }
        EXPECT_EQ(printed_requests, 1);
    }
}

// Another station that keeps changing the payment amount of each voucher of load_payees not
// yet paid, under the voucher's lock, until stopped; it knows the amount it stored last in each.
class PaymentRewriter {
  public:
    PaymentRewriter(const fs::path& apopen, int payees)
        : m_file(apopen.string(), files::FileSpec::of(ap::k_layout)), m_payees(payees),
          m_thread([this] { rewrite_until_stopped(); }) {}
    ~PaymentRewriter() { stop(); }
    // The payment amount in cents that it stored last, by voucher number.
    const std::map<std::string, std::int64_t>& stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_stored;
    }

  private:
    void rewrite_until_stopped() {
        ASSERT_EQ(m_file.open(files::OpenMode::io), files::status::ok);
        std::string record(ap::k_length, ' ');
        // The first voucher not yet paid, the one that the run pays next, again and again
        // with a pause that lets the run go on.
        int n = 0;
        for (std::int64_t cents = 1; !m_stop && n < m_payees; ++cents) {
            const std::string number = std::to_string(200'000 + n);
            records::put_text(record, ap::voucher_vendor_number, std::to_string(100'000 + n));
            records::put_text(record, ap::voucher_number, number);
            if (m_file.read(record) != files::status::ok)
                continue; // held by the run
            if (record[ap::paid_mark.offset] == '1') {
                ++n;
                continue;
            }
            records::put_packed(record, ap::payment_amount, cents);
            if (m_file.rewrite(record) == files::status::ok)
                m_stored[number] = cents;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        m_file.close();
    }

    files::File m_file;
    int m_payees;
    std::atomic<bool> m_stop{false};
    std::map<std::string, std::int64_t> m_stored;
    std::thread m_thread;
};

// The run pays every voucher while the other station changes each one just before: whatever
// the other station stored stays.
TEST_F(Stations, AnotherStationsVoucherChangesAreKeptWhileARunPaysThem) {
    constexpr int k_trials = 3;
    constexpr int k_checks = 300;
    for (int trial = 1; trial <= k_trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        reset_community();
        load_payees(k_checks);
        write_requests({RequestLine{}});
        const pid_t run = start("5 ", k_check_run);
        PaymentRewriter other(host_file("12\\APOPEN.DAT"), k_checks);
        const Outcome out = wait_for(run);
        const std::map<std::string, std::int64_t>& stored = other.stop();
        EXPECT_EQ(out.exit_code, 0) << out.err;

        int lost = 0;
        for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN")) {
            const std::string number = v["VOUCHER_NUMBER"];
            const auto it = stored.find(number);
            const std::int64_t cents = it == stored.end() ? 0 : it->second;
            const std::string expected = std::to_string(cents / 100) + "." +
                                         (cents % 100 < 10 ? "0" : "") +
                                         std::to_string(cents % 100);
            if (v["PAYMENT_AMOUNT"] != expected) {
                ++lost;
                ADD_FAILURE() << "voucher " << number << " holds " << v["PAYMENT_AMOUNT"]
                              << "; the other station stored " << expected;
            }
        }
        EXPECT_EQ(lost, 0) << "changes lost in this trial";
    }
}

TEST_F(Stations, ABankHeldByAnotherRunPastTheWaitFailsTheRequest) {
    files::NamedLock other_run((work() / "12" / "CHKRUN.LCK").string(), "01");
    ASSERT_TRUE(other_run.held());
    write_requests({RequestLine{}, RequestLine{.bank = "02"}});
    const Outcome out = run("5 ", k_check_run, {"VURO_STATION_WAIT_MS=300"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_NE(out.err.find("bank account 01 of 12\\ is in use by another check run"),
              std::string::npos)
        << out.err;
    EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FILE ERR  9");
    EXPECT_EQ(requests()[1].substr(119, 11), "NO MICR   9"); // the other bank goes on
    EXPECT_EQ(last_check_used("01"), "001000");
    EXPECT_TRUE(dump("12\\APCHKF.DAT", "APCHKF").empty());
}

TEST_F(Stations, ALastCheckUsedSavedAtAnotherStationDuringTheRunIsKeptWhenAhead) {
    const struct Case {
        const char* id;
        const char* saved;    // what the other station saves while the run prints 001001-001004
        const char* expected; // the bank's last check used after the run
        bool reported;
    } cases[] = {{"a new check stock ahead is kept", "002000", "002000", true},
                 {"a number behind the run's last gives way to it", "000500", "001004", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        reset_community();
        fs::remove(host_file("12\\ZK301542.DAT"));
        write_requests({RequestLine{}});
        // The other station holds the bank account from before the run until it has saved.
        files::File accounts(host_file("12\\CSHACT.DAT").string(),
                             files::FileSpec::of(records::cshact::k_layout));
        ASSERT_EQ(accounts.open(files::OpenMode::io), files::status::ok);
        std::string account(records::cshact::k_length, ' ');
        records::put_text(account, records::cshact::bank_code, "01");
        ASSERT_EQ(accounts.read(account), files::status::ok);
        const pid_t run = start("5 ", k_check_run);
        // Once the run's checks are in the register it has taken its first number.
        for (int tries = 0; dump("12\\APCHKF.DAT", "APCHKF").empty() && tries < 1000; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        records::put_text(account, records::cshact::last_check_used, c.saved);
        ASSERT_EQ(accounts.rewrite(account), files::status::ok);
        accounts.unlock();
        const Outcome out = wait_for(run);
        EXPECT_EQ(out.exit_code, 0) << out.err;
        EXPECT_EQ(requests()[0], k_printed.text());
        EXPECT_EQ(last_check_used("01"), c.expected);
        EXPECT_EQ(out.err.find("the last check used of bank 01 was set to 002000 at another"
                               " station during the run; it is kept") != std::string::npos,
                  c.reported)
            << out.err;
    }
}

TEST_F(Stations, AWriteThatDoesNotStoreTakesTheRequestsChecksBack) {
    // Each of the run's data files that it writes, held busy past the file handler's wait.
    for (const char* file : {"APOPEN", "APCHKF", "CSHACT"}) {
        SCOPED_TRACE(file);
        reset_community();
        write_requests({RequestLine{.selected = " "}});
        test::HeldDatabase busy(host_file("12\\" + std::string(file) + ".DAT"));
        const Outcome out = run("5 ", k_check_run);
        EXPECT_EQ(out.exit_code, 0) << out.err;
        EXPECT_NE(out.err.find("taken back"), std::string::npos) << out.err;
        EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FAILED    9");
        busy.release();
        // What could not be taken back while the file was held is settled by the next start.
        run("8 ", k_check_run);
        EXPECT_EQ(last_check_used("01"), "001000");
        EXPECT_TRUE(dump("12\\APCHKF.DAT", "APCHKF").empty());
        for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN"))
            EXPECT_EQ(v["PAID_CHECK_NUMBER"], "      ") << v["VOUCHER_NUMBER"];
        EXPECT_TRUE(printed_pdfs().empty());
        EXPECT_FALSE(fs::exists(host_file("12\\CHKRUN3031.JNL")));
        EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FAILED    9");
    }
}

TEST_F(Stations, ARegisterRecordHeldPastTheWaitFailsTheRequest) {
    // An earlier, voided record of the first number: the run's first check replaces it.
    load("12\\APCHKF.DAT", "APCHKF",
         {Json{{"REGISTER_GL_ACCOUNT", "10100000"},
               {"REGISTER_CHECK_NUMBER", "001001"},
               {"REGISTER_SEQUENCE", "000000"},
               {"REGISTER_VENDOR_NUMBER", "000900"},
               {"REGISTER_STATUS_CODE", "8"},
               {"REGISTER_CHECK_DATE", "241231"}}});
    const std::vector<Json> before = dump("12\\APCHKF.DAT", "APCHKF");
    files::File register_file(host_file("12\\APCHKF.DAT").string(),
                              files::FileSpec::of(records::apchkf::k_layout));
    ASSERT_EQ(register_file.open(files::OpenMode::io), files::status::ok);
    std::string record(records::apchkf::k_length, ' ');
    record.replace(0, 20, "10100000001001000000");
    ASSERT_EQ(register_file.read(record), files::status::ok); // held by another station
    write_requests({RequestLine{}});
    const Outcome out = run("5 ", k_check_run);
    EXPECT_EQ(out.exit_code, 0) << out.err;
    EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FAILED    9");
    EXPECT_EQ(dump("12\\APCHKF.DAT", "APCHKF"), before);
    EXPECT_EQ(last_check_used("01"), "001000");
    for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN"))
        EXPECT_EQ(v["PAID_CHECK_NUMBER"], "      ") << v["VOUCHER_NUMBER"];
    EXPECT_TRUE(printed_pdfs().empty());
}

} // namespace
} // namespace vuro::checks::testing
