/*
 * Checks the bank list: a frame of fixed-length rows with code, name, G/L account and ledger
 * balance. Tests write bank accounts and G/L totals, call open_files() and then load_bank_list(),
 * and slice rows out of the context's list text. The boxes recorded by the fixture show whether
 * loading gave a message.
 */
#include "bank/files/bank_files.hpp"
#include "bank/list/bank_list.hpp"
#include "platform/panels/panel_window.hpp"
#include "records/layouts/gltrxs.hpp"
#include "tests/bank/bank_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using testing::account;
using testing::BankTest;
using testing::gl_total;

class BankList : public BankTest {
  protected:
    // Rows count from 1 and have no separators, so row n starts at (n - 1) * k_length.
    std::string row(std::size_t i) const {
        return ctx().bank_list.substr((i - 1) * list_row::k_length, list_row::k_length);
    }
    // row() is const but the fixture's ctx() is not, hence the cast. The using-declaration below
    // keeps the non-const overload, which this one would otherwise hide.
    const BankContext& ctx() const { return const_cast<BankList*>(this)->BankTest::ctx(); }
    using BankTest::ctx;
};

TEST_F(BankList, BalanceTexts) {
    struct Case {
        std::int64_t cents;
        const char* text;
        const char* shown; // as the list's amount column shows it
    };
    // Eleven digits are the limit: 99999999999 cents still fits, one cent more gives asterisks. A
    // negative amount carries its sign in the last character, so -1250 ends in "p" for a final 0.
    for (const Case c :
         {Case{0, "00000000000", "0.00"}, Case{2500000, "00002500000", "25000.00"},
          Case{-1250, "0000000125p", "-12.50"}, Case{99999999999, "99999999999", "999999999.99"},
          Case{100000000000, "***********", "***********"},
          Case{-100000000000, "***********", "***********"}}) {
        EXPECT_EQ(balance_text(records::Money::from_cents(c.cents)), c.text) << c.cents;
        EXPECT_EQ(panels::edited_amount(c.text), c.shown) << c.cents;
    }
}

TEST_F(BankList, RowsShowNameGlAccountAndTheSignedSumOfTheAccount) {
    put_accounts({account("01", "First Bank", "10100000"), account("02", "Reserve", "10200ABC"),
                  account("03", "Overdrawn", "10200010")});
    // Account 01 sums to 100.00 + 25.50 = 125.50 and 03 to -40.00 + 15.00 = -25.00. The 999.00 of
    // 10200011 must reach no row, though its main account is that of 02 and 03.
    put_file(records::gltrxs::k_layout, "GLTRXS.DAT",
             {gl_total("10100000", "A", "100.00"), gl_total("10100000", "B", "25.50"),
              gl_total("10200010", "A", "-40.00"), gl_total("10200010", "B", "15.00"),
              gl_total("10200011", "A", "999.00")});
    open_files();
    load_bank_list(ctx());
    EXPECT_EQ(row(1), "01" + frame::fixed_text("First Bank", 30) + "10100-000" + "00000012550");
    EXPECT_EQ(row(2), "02" + frame::fixed_text("Reserve", 30) + "10200-000" + "00000000000");
    EXPECT_EQ(row(3), "03" + frame::fixed_text("Overdrawn", 30) + "10200-010" + "0000000250p");
    // A code without an account: nothing but the blank sub-account and a zero balance.
    EXPECT_EQ(row(4), std::string(38, '\0') + "   " + "00000000000");
    EXPECT_EQ(row(100), std::string(list_row::k_length, '\0'));
    EXPECT_TRUE(box_texts().empty());

    // Without sub-accounts the same account shows five digits and four blanks. The new run has a
    // new context, so the files are opened again.
    new_run({}, false);
    open_files();
    load_bank_list(ctx());
    EXPECT_EQ(row(1).substr(32, 9), "10100    ");
}

TEST_F(BankList, WithoutALedgerEveryBalanceIsZero) {
    put_accounts({account("01", "First Bank", "10100000")});
    std::filesystem::remove(work() / "12" / "GLTRXS.DAT");
    open_files();
    EXPECT_FALSE(ctx().setup_failure);
    load_bank_list(ctx());
    EXPECT_EQ(row(1), "01" + frame::fixed_text("First Bank", 30) + "10100-000" + "00000000000");
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(BankList, DamagedLedgerRecordsArePassedOverWithOneMessage) {
    put_accounts({account("01", "First Bank", "10100000"), account("02", "Second", "10200000")});
    std::string damaged = gl_total("10100000", "B", "1.00");
    // Position 40 lies inside the amount, which starts at 33 and is 11 long.
    damaged[40] = 'X';
    put_file(records::gltrxs::k_layout, "GLTRXS.DAT",
             {gl_total("10100000", "A", "5.00"), damaged, gl_total("10200000", "A", "1.00"),
              gl_total("10200000", "B", "1.00").replace(33, 11, "  12.00    ")});
    open_files();
    load_bank_list(ctx());
    // Balances stay at 5.00 and 1.00: neither the 1.00 with the "X" nor the 12.00 with blanks
    // around it is added.
    EXPECT_EQ(row(1).substr(41), "00000000500");
    EXPECT_EQ(row(2).substr(41), "00000000100");
    EXPECT_EQ(box_texts(),
              std::vector<std::string>{"Please Export and Restore General Ledger file."});
}

} // namespace
} // namespace vuro::bank
