#include "bank/files/bank_accounts.hpp"
#include "bank/files/bank_files.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "tests/bank/bank_fixture.hpp"
#include "tests/bank/database/database_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::bank {
namespace {

using testing::account;
using testing::BankTest;
using testing::LockHolder;
namespace ca = records::cshact;

std::string name_of(const std::string& record) {
    return std::string(records::trimmed(records::get_text(record, ca::bank_name)));
}

// Both ends are included and codes have two digits, so codes(1, 3) gives "01", "02", "03". The
// list is empty when first is above last.
std::vector<std::string> codes(int first, int last) {
    std::vector<std::string> out;
    for (int code = first; code <= last; ++code)
        out.push_back(records::digits_text(code, 2));
    return out;
}

class BankAccounts : public BankTest {
  protected:
    // Replaces the whole file. With first at 1 the codes have no gap, so the scan in open_files
    // has no slot to add and the test starts from exactly these accounts.
    void put_codes(int first, int last) const {
        std::vector<std::string> accounts;
        for (const std::string& code : codes(first, last))
            accounts.push_back(account(code));
        put_accounts(accounts);
    }
    // The record area holds the account of that code as read for editing.
    void edit(std::string_view code) {
        // The code has to be in the record area before the call, since that is where
        // read_bank_for_edit takes its key from. A failed ASSERT leaves only this helper, and the
        // calling test runs on.
        records::put_text(ctx().cshact.record, ca::bank_code, code);
        ASSERT_EQ(read_bank_for_edit(ctx()), files::status::ok);
    }
};

// The fixture writes no bank file of its own, so the three files found here can only come from
// open_files.
TEST_F(BankAccounts, AFileMadeAtStartHoldsNoAccount) {
    open_files();
    EXPECT_TRUE(ctx().no_bank);
    EXPECT_TRUE(stored_accounts().empty());
    for (const char* made : {"CSHACT.DAT", "CSHKRN.DAT", "CSHCID.DAT"})
        EXPECT_TRUE(std::filesystem::exists(work() / "12" / made)) << made;
}

// With 03 and 07 on file, the scan has to add 01, 02, 04, 05 and 06 and leave the two existing
// accounts as they were.
TEST_F(BankAccounts, TheScanFillsMissingCodesBelowTheHighest) {
    put_accounts({account("03"), account("07")});
    open_files();
    EXPECT_FALSE(ctx().no_bank);
    EXPECT_EQ(stored_codes(), codes(1, 7));
    const std::string slot = *stored_account("05");
    EXPECT_EQ(slot, empty_bank_slot("05"));
    EXPECT_EQ(name_of(slot), "* Unused Bank *");
    EXPECT_EQ(records::get_text(slot, ca::gl_account), "00000000");
    EXPECT_EQ(slot.substr(10, 17), std::string(17, '0'));
    EXPECT_EQ(slot.substr(27, 13), std::string(13, ' '));
    // Byte 186 lies between the two zero runs and is left out here; the comparison with
    // empty_bank_slot above covers it.
    EXPECT_EQ(slot.substr(180, 6) + slot.substr(187, 6), std::string(12, '0'));
    // No length is given, so this also fixes the end of the record: 205 + 24 = 229 bytes.
    EXPECT_EQ(slot.substr(205), std::string(24, ' '));
    EXPECT_EQ(name_of(*stored_account("03")), "Bank 03");
}

// Code 05 is locked by another process while the scan runs, so the scan must pass over it without
// waiting. "A1" is no number and must not count as the highest code: the gaps 01, 02, 04 and 06
// are filled up to 07 and no further.
TEST_F(BankAccounts, TheScanNeitherWaitsForALockNorLoopsOnAStrangeCode) {
    put_accounts({account("03"), account("05"), account("07"), account("A1")});
    LockHolder holder(host_path("CSHACT.DAT"), ca::k_layout, account("05"));
    open_files();
    std::vector<std::string> expected = codes(1, 7);
    expected.push_back("A1");
    EXPECT_EQ(stored_codes(), expected); // no "00" slot, nothing past 07
}

// The third argument of new_run sets the access-denied flag. The gaps at 01 and 02 then stay open,
// though the existing account still counts as a bank.
TEST_F(BankAccounts, ARunWithoutTheRightToChangeWritesNoSlot) {
    put_accounts({account("03")});
    new_run({}, true, true);
    open_files();
    EXPECT_FALSE(ctx().no_bank);
    EXPECT_EQ(stored_codes(), std::vector<std::string>{"03"});
}

// The result is one above the highest code. With 99 on file it is 100, which no longer fits a
// two-digit code, so a caller has to check for it.
TEST_F(BankAccounts, TheCountGivesTheNextCode) {
    struct Case {
        int highest;
        int next;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{98, 99}, Case{99, 100}}) {
        if (c.highest == 0)
            put_accounts({});
        else
            put_codes(1, c.highest);
        new_run();
        open_files();
        EXPECT_EQ(count_bank_records(ctx()), c.next) << c.highest;
        // Closed before the next pass recreates CSHACT.DAT with other contents.
        close_bank_files(ctx());
    }
}

// Another process holds the file while the scan runs: its slot writes fail. They are
// reported, and the next code proposed is one that is free.
TEST_F(BankAccounts, SlotsTheScanCouldNotWriteAreReportedAndTheirCodesStayFree) {
    put_accounts({account("01"), account("03")});
    {
        testing::OtherStation holder(work() / "12" / "CSHACT.DAT");
        holder.run("BEGIN EXCLUSIVE");
        open_files();
        holder.run("ROLLBACK");
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].line_2.find("CSHACT"), std::string::npos) << boxes()[0].line_2;
    EXPECT_EQ(stored_codes(), (std::vector<std::string>{"01", "03"}));
    EXPECT_EQ(count_bank_records(ctx()), 2);
}

// The edit keeps a copy of the record as read instead of a lock; a later save compares against
// that copy.
TEST_F(BankAccounts, AReadForEditTakesNoLock) {
    put_codes(1, 2);
    open_files();
    edit("02");
    EXPECT_EQ(ctx().edit_mode, EditMode::change);
    EXPECT_EQ(ctx().bank_record_as_read, account("02"));
    // Another station can lock and change the account while it is being edited.
    files::File other(host_path("CSHACT.DAT"), files::FileSpec::of(ca::k_layout));
    ASSERT_TRUE(other.open(files::OpenMode::io).successful());
    std::string record = account("02");
    EXPECT_EQ(other.read(record), files::status::ok);
    EXPECT_EQ(other.rewrite(record), files::status::ok);

    // A code not on file switches the context to add mode. The edited record is then blank, code
    // included, apart from zeros in bytes 10 to 26.
    records::put_text(ctx().cshact.record, ca::bank_code, "09");
    EXPECT_EQ(read_bank_for_edit(ctx()), files::status::not_found);
    EXPECT_EQ(ctx().edit_mode, EditMode::add);
    std::string blank(ca::k_length, ' ');
    blank.replace(10, 17, std::string(17, '0'));
    EXPECT_EQ(ctx().edited_bank_record, blank);
}

// One three-way merge: the account as read, the user's entries and the other station's record. The
// expected fields are looked up in the file after the save, whether it was stored or refused.
struct MergeCase {
    const char* id;
    // Changes to the account: by the user, and meanwhile by another station.
    std::vector<std::pair<records::Field, const char*>> mine, theirs;
    bool stored;
    std::vector<std::pair<records::Field, const char*>> expected;
};

TEST_F(BankAccounts, TheSaveMergesChangesMadeElsewhere) {
    const std::vector<MergeCase> cases = {
        {"m1 name and a check run",
         {{ca::bank_name, "New Name Bank"}},
         {{ca::last_check_used, "000135"}},
         true,
         {{ca::bank_name, "New Name Bank"}, {ca::last_check_used, "000135"}}},
        {"m2 both change the name",
         {{ca::bank_name, "Mine"}},
         {{ca::bank_name, "Theirs"}},
         false,
         {{ca::bank_name, "Theirs"}}},
        {"m3 both to the same value",
         {{ca::aba_number, "011000015"}},
         {{ca::aba_number, "011000015"}, {ca::bank_text_1, "kept"}},
         false,
         {{ca::aba_number, "011000015"}, {ca::bank_text_1, "kept"}}},
        {"m4 no change by the user",
         {},
         {{ca::bank_text_2, "theirs"}},
         true,
         {{ca::bank_text_2, "theirs"}}},
        {"m5 bytes outside the fields come from the file",
         {{ca::filler_205, "mine"}},
         {{ca::filler_27, "theirs"}},
         true,
         {{ca::filler_205, ""}, {ca::filler_27, "theirs"}}},
    };
    for (const MergeCase& c : cases) {
        put_codes(1, 1);
        new_run();
        open_files();
        edit("01");
        std::string theirs = account("01");
        for (const auto& [field, value] : c.theirs)
            records::put_text(theirs, field, value);
        store_elsewhere(theirs);
        for (const auto& [field, value] : c.mine)
            records::put_text(ctx().cshact.record, field, value);

        EXPECT_EQ(rewrite_bank_record(ctx()) == SaveResult::stored, c.stored) << c.id;
        const std::string stored = *stored_account("01");
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(records::trimmed(records::get_text(stored, field)), value) << c.id;
        if (!c.stored) {
            EXPECT_EQ(stored, theirs) << c.id;
            EXPECT_EQ(ctx().cshact.record, theirs) << c.id; // the window shows it as stored
            EXPECT_EQ(ctx().bank_record_as_read, theirs) << c.id;
            EXPECT_EQ(box_texts().back(), "The bank account was changed at another station.");
        }
        close_bank_files(ctx());
    }
}

// Unlike a merge conflict, a lock leaves the typed entries in the record area. The same save can
// then be repeated without a new read, once the inner scope has ended the holder and its lock.
TEST_F(BankAccounts, ASaveThatMeetsALastingLockStoresNothingAndKeepsTheEntries) {
    put_codes(1, 1);
    open_files();
    edit("01");
    records::put_text(ctx().cshact.record, ca::bank_name, "Typed Name");
    const std::string typed = ctx().cshact.record;
    {
        LockHolder holder(host_path("CSHACT.DAT"), ca::k_layout, account("01"));
        EXPECT_EQ(rewrite_bank_record(ctx()), SaveResult::not_stored);
    }
    EXPECT_EQ(box_texts().back(), "The record is in use at another station.");
    EXPECT_EQ(ctx().cshact.record, typed);
    EXPECT_EQ(*stored_account("01"), account("01"));
    EXPECT_EQ(rewrite_bank_record(ctx()), SaveResult::stored); // pressed again
    EXPECT_EQ(name_of(*stored_account("01")), "Typed Name");
}

// The save must not bring the account back. It switches to add mode, and the file keeps only 01.
TEST_F(BankAccounts, ASaveOfAnAccountDeletedElsewhereStoresNothing) {
    put_codes(1, 2);
    open_files();
    edit("02");
    erase_elsewhere("02");
    EXPECT_EQ(rewrite_bank_record(ctx()), SaveResult::not_stored);
    EXPECT_EQ(box_texts().back(), "The bank account was deleted at another station.");
    EXPECT_EQ(ctx().edit_mode, EditMode::add);
    EXPECT_EQ(stored_codes(), std::vector<std::string>{"01"});
}

// The record area is filled directly, without edit, as for a new account. Code 02 appears on file
// after the files were opened, so the write itself has to notice the duplicate.
TEST_F(BankAccounts, ACodeTakenMeanwhileIsNotOverwritten) {
    put_codes(1, 1);
    open_files();
    ctx().cshact.record = account("02", "Mine");
    store_elsewhere(account("02", "Other Station"));
    EXPECT_EQ(write_bank_record(ctx()), SaveResult::not_stored);
    EXPECT_EQ(box_texts().back(), "Bank code 02 is already on file.");
    EXPECT_EQ(name_of(*stored_account("02")), "Other Station");

    ctx().cshact.record = account("03", "Mine");
    EXPECT_EQ(write_bank_record(ctx()), SaveResult::stored);
    EXPECT_EQ(*stored_account("03"), account("03", "Mine"));
    // A stored new account also becomes the as-read copy, the base for a later change.
    EXPECT_EQ(ctx().bank_record_as_read, account("03", "Mine"));
}

TEST_F(BankAccounts, OnlyTheHighestCodeLeavesTheFile) {
    put_codes(1, 7);
    std::vector<std::string> micr;
    for (const char* code : {"03", "07"}) {
        std::string record(records::cshkrn::k_length, ' ');
        records::put_text(record, records::cshkrn::bank_code, code);
        micr.push_back(record);
    }
    put_file(records::cshkrn::k_layout, "CSHKRN.DAT", micr);
    open_files();

    edit("07");
    EXPECT_EQ(delete_bank_record(ctx()), SaveResult::stored);
    EXPECT_EQ(stored_codes(), codes(1, 6));
    const std::vector<std::string> left =
        read_file_records(records::cshkrn::k_layout, "CSHKRN.DAT");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(records::get_text(left[0], records::cshkrn::bank_code), "03");

    edit("03");
    EXPECT_EQ(delete_bank_record(ctx()), SaveResult::stored);
    std::string renamed = account("03");
    records::put_text(renamed, ca::bank_name, "* Undefined *");
    EXPECT_EQ(*stored_account("03"), renamed);
    EXPECT_EQ(read_file_records(records::cshkrn::k_layout, "CSHKRN.DAT").size(), 1u);
}

TEST_F(BankAccounts, ADeleteThatMeetsALastingLockDeletesNothing) {
    put_codes(1, 3);
    open_files();
    edit("03");
    // Taken after edit and held to the end of the test. The stored codes can still be read, as the
    // fixture reads without locks.
    LockHolder holder(host_path("CSHACT.DAT"), ca::k_layout, account("03"));
    EXPECT_EQ(delete_bank_record(ctx()), SaveResult::not_stored);
    EXPECT_EQ(box_texts().back(), "The record is in use at another station.");
    EXPECT_EQ(stored_codes(), codes(1, 3));
}

} // namespace
} // namespace vuro::bank
