/*
 * Checks how bank accounts depend on record 1 of HDXACT.DAT: the default bank code in it, the
 * prepaid account that no bank may use, and the operating cash account that follows the default
 * bank. Apart from the code rule, which works on a record in memory, and the missing file, a test
 * stores a record from host_record() before open_files(), because the functions work on what was
 * opened into ctx(). Results are seen in the boxes shown and in the record read back whole.
 */
#include "bank/files/bank_files.hpp"
#include "bank/files/host_accounts.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/hdxact.hpp"
#include "tests/bank/bank_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using testing::account;
using testing::BankTest;
using testing::LockHolder;
namespace hx = records::hdxact;

// A record 1 whose bytes all differ from spaces, so that any stray change shows.
std::string host_record(std::string_view cash_main, std::string_view cash_sub,
                        std::string_view default_code, char one_digit_code = '1') {
    std::string record(hx::k_length, 'x');
    records::put_text(record, hx::operating_cash_account_main, cash_main);
    records::put_text(record, hx::prepaid_account, "21000");
    records::put_text(record, hx::operating_cash_account_sub, cash_sub);
    // The one-digit code lies in a filler field just before the two-digit one and is written as a
    // single byte.
    record[hx::filler_1040.offset] = one_digit_code;
    records::put_text(record, hx::default_bank_code, default_code);
    return record;
}

class HostAccounts : public BankTest {
  protected:
    void put_host_record(const std::string& record) const {
        put_file(hx::k_layout, "HDXACT.DAT", {record});
    }
    std::string stored_host_record() const {
        return read_file_records(hx::k_layout, "HDXACT.DAT").at(0);
    }
};

TEST_F(HostAccounts, DefaultBankCodeRule) {
    struct Case {
        const char* at_1041;
        char at_1040;
        const char* code;
    };
    // The two-digit code counts when it is a number other than 00, so 99 wins over the 2.
    // Otherwise a 0 is put before the one-digit code: "A1" with 2 gives 02, and a blank gives "0 "
    // unchecked.
    for (const Case c : {Case{"04", '1', "04"}, Case{"00", '3', "03"}, Case{"  ", ' ', "0 "},
                         Case{"A1", '2', "02"}, Case{"99", '2', "99"}})
        EXPECT_EQ(default_bank_code_of(host_record("10100", "000", c.at_1041, c.at_1040)), c.code)
            << c.at_1041;
}

TEST_F(HostAccounts, OnlyThePrepaidMainAccountIsRefused) {
    put_host_record(host_record("10100", "000", "01"));
    open_files();
    struct Case {
        const char* gl;
        bool refused;
    };
    // Only the first five characters are compared with 21000, so every sub account of it is
    // refused, while 21001000 is another main account.
    for (const Case c : {Case{"21000000", true}, Case{"21000123", true}, Case{"21001000", false},
                         Case{"00000000", false}, Case{"     000", false}})
        EXPECT_EQ(check_prepaid_account(ctx(), c.gl), c.refused) << c.gl;
    // One box for each of the two refused accounts and none for the others.
    EXPECT_EQ(box_texts(), std::vector<std::string>(2, "Cannot use prepaid account #"));
}

TEST_F(HostAccounts, AMissingFileRefusesNoAccount) {
    open_files();
    // Without the file the record area holds zeros, so 21000000 has nothing to match.
    EXPECT_EQ(records::get_text(ctx().hdxact.record, hx::prepaid_account), "00000");
    EXPECT_FALSE(check_prepaid_account(ctx(), "21000000"));
    sync_operating_cash_account(ctx());
    EXPECT_TRUE(box_texts().empty());
    EXPECT_FALSE(std::filesystem::exists(work() / "12" / "HDXACT.DAT"));
}

TEST_F(HostAccounts, TheOperatingCashAccountFollowsTheDefaultBank) {
    struct Case {
        const char* id;
        std::string default_account;
        bool access_denied;
        bool follows;
    };
    // The stored account is 10100 with sub 000. s1 splits 10200010 into 10200 and 010; s2 is
    // already equal. s4 has the same differing number as s1, so only its description holds it
    // back, and s5 only the missing right.
    const Case cases[] = {
        {"s1 differs", account("02", "Reserve", "10200010"), false, true},
        {"s2 equal", account("02", "Operating", "10100000"), false, false},
        {"s3 unused slot", account("02", "* Unused Bank *", "00000000"), false, false},
        {"s4 undefined slot", account("02", "* Undefined *", "10200010"), false, false},
        {"s5 no right to change", account("02", "Reserve", "10200010"), true, false},
    };
    for (const Case& c : cases) {
        const std::string before = host_record("10100", "000", "02");
        put_host_record(before);
        put_accounts({account("01"), c.default_account});
        new_run({}, true, c.access_denied);
        open_files();
        sync_operating_cash_account(ctx());
        // Starts from the whole old record, so a change outside the two account fields shows among
        // the x bytes.
        std::string expected = before;
        if (c.follows) {
            records::put_text(expected, hx::operating_cash_account_main, "10200");
            records::put_text(expected, hx::operating_cash_account_sub, "010");
        }
        EXPECT_EQ(stored_host_record(), expected) << c.id;
        // The files are closed before the next case writes them anew.
        close_bank_files(ctx());
    }
}

TEST_F(HostAccounts, ALastingLockOnTheHostRecordIsReported) {
    const std::string before = host_record("10100", "000", "02");
    put_host_record(before);
    put_accounts({account("01"), account("02", "Reserve", "10200010")});
    open_files();
    // The holder lives to the end of the test, so waiting or trying again cannot get the record.
    LockHolder holder(host_path("HDXACT.DAT"), hx::k_layout, std::string(hx::k_length, ' '));
    sync_operating_cash_account(ctx());
    // Only the last box is compared; others may come before it.
    EXPECT_EQ(box_texts().back(), "The operating cash account could not be updated.");
    EXPECT_EQ(stored_host_record(), before);
}

} // namespace
} // namespace vuro::bank
