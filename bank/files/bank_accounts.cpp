/*
 * Works to keep the bank accounts in CSHACT an unbroken run of codes and guards changes against
 * other stations. Gaps are filled with placeholder slots, and a delete erases only the highest
 * code, while a lower one becomes a slot. An account is read for editing without a lock, so the
 * context keeps copies of what was read; a later rewrite locks the record and merges against them.
 * The record area and those copies must therefore be renewed together after a store. Changes are
 * synced to disk before they are reported as stored.
 */
#include "bank/files/bank_accounts.hpp"

#include "bank/bank_messages.hpp"
#include "bank/files/bank_files.hpp"
#include "bank/files/record_merge.hpp"
#include "frame/file_errors.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/record_locks.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"

#include <initializer_list>

namespace vuro::bank {

namespace {

namespace ca = records::cshact;

// The fields that a save merges, in the order it compares them.
constexpr records::Field k_merged_fields[] = {
    ca::gl_account,      ca::bank_name,   ca::bank_account_number, ca::aba_number,
    ca::store_id_flag,   ca::bank_text_1, ca::bank_text_2,         ca::bank_text_3,
    ca::last_check_used, ca::filler_194,  ca::filler_187,
};

void show_deleted_elsewhere(BankContext& ctx) {
    show_lines(ctx, "The bank account was deleted at another station.");
}

// Reads the record of that code with a lock into `record`, waiting a while for another
// station's lock. "00" when it is locked now; otherwise the status has been shown.
files::FileStatus lock_for_update(BankContext& ctx, DataFile& file, std::string& record) {
    // `record` must already hold the bank code, which is the key of this read. A status of class
    // '2' means that no record has that code any more; callers test for it separately, after the
    // message has been shown.
    const files::FileStatus read =
        frame::retry_while_locked_for(frame::k_lock_wait_limit, [&] { return file->read(record); });
    if (read == files::status::record_locked)
        frame::show_record_in_use_message(ctx.frame);
    else if (read.first() == '2')
        show_deleted_elsewhere(ctx);
    else if (read != files::status::ok)
        frame::show_file_error(ctx.frame, file.id(), read);
    return read;
}

// After a store: the record area and both copies hold the account as stored.
void take_stored(BankContext& ctx, const std::string& stored) {
    // The copies are the base of the next merge. If one kept its old value, a second save in the
    // same window would compare against an outdated account.
    ctx.cshact.record = stored;
    ctx.bank_record_as_read = stored;
    ctx.bank_record_as_shown = stored;
    ctx.edited_bank_record = stored;
}

std::string record_with_code(std::size_t length, const records::Field& code_field,
                             std::string_view code) {
    std::string record(length, ' ');
    records::put_text(record, code_field, code);
    return record;
}

// A save that the window reports as done is on the disk: the files it changed are synced.
SaveResult on_disk(BankContext& ctx, std::initializer_list<DataFile*> changed) {
    // Stops at the first file that fails. The record changes have already been made by then, so
    // not_stored from here reports the sync and undoes nothing.
    for (DataFile* file : changed)
        if (const files::FileStatus synced = file->file().sync(); !synced.successful()) {
            frame::show_file_error(ctx.frame, file->id(), synced);
            return SaveResult::not_stored;
        }
    return SaveResult::stored;
}

// Expects `account` to be locked by the caller, so the early ways out release that lock. The
// CSHKRN record of the same code goes first: while it is locked at another station or cannot be
// erased, the account itself stays.
SaveResult remove_highest(BankContext& ctx, std::string& account) {
    std::string micr = record_with_code(records::cshkrn::k_length, records::cshkrn::bank_code,
                                        records::get_text(account, ca::bank_code));
    const files::FileStatus micr_read = frame::retry_while_locked_for(
        frame::k_lock_wait_limit, [&] { return ctx.cshkrn->read(micr); });
    if (micr_read == files::status::record_locked) {
        ctx.cshact->unlock();
        frame::show_record_in_use_message(ctx.frame);
        return SaveResult::not_stored;
    }
    // A code that has no CSHKRN record skips this step and goes on to the account.
    if (micr_read == files::status::ok) {
        const files::FileStatus erased = ctx.cshkrn->erase(micr);
        if (!erased.successful()) {
            ctx.cshact->unlock();
            frame::show_file_error(ctx.frame, ctx.cshkrn.id(), erased);
            return SaveResult::not_stored;
        }
    }
    const files::FileStatus erased = ctx.cshact->erase(account);
    if (!erased.successful()) {
        frame::show_file_error(ctx.frame, ctx.cshact.id(), erased);
        return SaveResult::not_stored;
    }
    return on_disk(ctx, {&ctx.cshkrn, &ctx.cshact});
}

} // namespace

bool is_bank_code(std::string_view code) {
    // "07" passes; "7" fails on its length and "00" on its value.
    return code.size() == 2 && records::is_digits(code) && code != "00";
}

bool is_slot_name(std::string_view bank_name) {
    const std::string_view name = records::trimmed(bank_name);
    return name == k_unused_bank_name || name == k_undefined_bank_name;
}

// The number fields get zeros because spaces would not count as digits when the record is read
// back. The zero G/L account still counts as a missing entry in check_bank_record, so a slot
// cannot be saved as a real account until one is entered.
std::string empty_bank_slot(std::string_view code) {
    std::string slot(ca::k_length, ' ');
    for (const records::Field& digits :
         {ca::gl_account, ca::filler_10, ca::filler_21, ca::last_check_used, ca::filler_187})
        records::put_digits(slot, digits, 0);
    records::put_text(slot, ca::bank_code, code);
    records::put_text(slot, ca::bank_name, k_unused_bank_name);
    return slot;
}

files::FileStatus open_bank_accounts_file(BankContext& ctx) {
    return ctx.cshact.open_io_creating();
}

void close_bank_accounts_file(BankContext& ctx) {
    ctx.cshact.close();
}

void scan_bank_accounts(BankContext& ctx) {
    // Two zero bytes sort below every digit code, so the scan starts at the first record of the
    // file.
    std::string record = record_with_code(ca::k_length, ca::bank_code, std::string(2, '\0'));
    // Stays true when the file has no record to start at or holds no valid code.
    ctx.no_bank = true;
    if (!ctx.cshact->start(files::StartOp::not_less, record, 0, ca::bank_code.width).successful())
        return;
    int next_expected = 1;
    std::optional<files::FileStatus> unwritten; // the first slot that could not be written
    while (ctx.cshact->read_next(record, files::Lock::none).successful()) {
        const std::string_view code = records::get_text(record, ca::bank_code);
        if (!is_bank_code(code))
            continue;
        ctx.no_bank = false;
        const int found = static_cast<int>(*records::parse_digits(code));
        // Fills the gap below the code just read. With 03 and 05 on file, reading 03 writes slots
        // 01 and 02, reading 05 writes 04, and next_expected ends at 6. Without the access right
        // nothing is written, but no_bank is still set correctly.
        if (!ctx.access_denied())
            for (; next_expected < found; ++next_expected) {
                const files::FileStatus written =
                    ctx.cshact->write(empty_bank_slot(records::digits_text(next_expected, 2)));
                // A failed slot does not stop the scan; the first failure is kept and shown once
                // after the loop instead of once for each code.
                if (!written.successful() && !unwritten)
                    unwritten = written;
            }
        next_expected = std::max(next_expected, found + 1);
    }
    // The codes stay as they are; the next addition takes the first one that is free.
    if (unwritten)
        frame::show_file_error(ctx.frame, ctx.cshact.id(), *unwritten);
}

// Takes the code from the record area and chooses between change and add mode by whether it is
// found. Any other status leaves the mode and the copies as they were, and no message is shown
// here, so the caller has to look at the result.
files::FileStatus read_bank_for_edit(BankContext& ctx) {
    std::string& record = ctx.cshact.record;
    const files::FileStatus read = ctx.cshact->read(record, 0, files::Lock::none);
    if (read == files::status::ok) {
        ctx.bank_record_as_read = record;
        ctx.bank_record_as_shown = record;
        ctx.edited_bank_record = record;
        ctx.edit_mode = EditMode::change;
    } else if (read.first() == '2') {
        ctx.edited_bank_record.assign(ca::k_length, ' ');
        // One replace covers the combined widths of filler_10 and filler_21, which relies on the
        // two fields lying side by side in the layout.
        ctx.edited_bank_record.replace(ca::filler_10.offset,
                                       ca::filler_10.width + ca::filler_21.width,
                                       ca::filler_10.width + ca::filler_21.width, '0');
        ctx.edit_mode = EditMode::add;
    }
    return read;
}

SaveResult write_bank_record(BankContext& ctx) {
    std::string& record = ctx.cshact.record;
    const files::FileStatus written = ctx.cshact->write(record);
    // The record area keeps what was entered, so the user can choose another code and save again.
    if (written == files::status::duplicate_key) {
        show_lines(ctx, "Bank code " + std::string(records::get_text(record, ca::bank_code)) +
                            " is already on file.");
        return SaveResult::not_stored;
    }
    if (!written.successful()) {
        frame::show_file_error(ctx.frame, ctx.cshact.id(), written);
        return SaveResult::not_stored;
    }
    // Starts as the record just written, then is read back so that the copies match what the file
    // returns.
    std::string stored = record;
    ctx.cshact->read(stored, 0, files::Lock::none);
    take_stored(ctx, stored);
    return on_disk(ctx, {&ctx.cshact});
}

SaveResult rewrite_bank_record(BankContext& ctx) {
    // The record area holds the user's entries; `stored` starts as a copy of it only to supply the
    // key, and the locked read then replaces it with the account as it is on disk now.
    ctx.edited_bank_record = ctx.cshact.record;
    std::string stored = ctx.edited_bank_record;
    const files::FileStatus read = lock_for_update(ctx, ctx.cshact, stored);
    if (read.first() == '2')
        ctx.edit_mode = EditMode::add; // a save adds the account anew
    if (read != files::status::ok)
        return SaveResult::not_stored;
    // The merge compares the copies from the first read, the user's entries and the disk record
    // field by field. When it fails, nothing is written, the lock is released and `stored`
    // replaces the user's entries in the record area.
    if (!merge_changes(ctx.bank_record_as_read, ctx.bank_record_as_shown, ctx.edited_bank_record,
                       stored, k_merged_fields)) {
        ctx.cshact->unlock();
        take_stored(ctx, stored);
        show_lines(ctx, "The bank account was changed at another station.",
                   "Your changes were not saved. Please enter them again.");
        return SaveResult::not_stored;
    }
    const files::FileStatus rewritten = ctx.cshact->rewrite(stored);
    if (!rewritten.successful()) {
        ctx.cshact->unlock();
        frame::show_file_error(ctx.frame, ctx.cshact.id(), rewritten);
        return SaveResult::not_stored;
    }
    take_stored(ctx, stored);
    return on_disk(ctx, {&ctx.cshact});
}

bool confirm_delete(BankContext& ctx) {
    frame::put_item(ctx.frame.message_text, "OK to delete ?");
    return frame::ask_yes_no(ctx.frame);
}

SaveResult delete_bank_record(BankContext& ctx) {
    const std::string code(records::get_text(ctx.cshact.record, ca::bank_code));
    // Two 0xFF bytes sort above every digit code, so the step back from them lands on the last
    // account of the file. This read takes no lock; only the account to be deleted is locked,
    // below.
    std::string highest = record_with_code(ca::k_length, ca::bank_code, "\xff\xff");
    files::FileStatus found =
        ctx.cshact->start(files::StartOp::less, highest, 0, ca::bank_code.width);
    if (found.successful())
        found = ctx.cshact->read_previous(highest, files::Lock::none);
    if (!found.successful()) {
        frame::show_file_error(ctx.frame, ctx.cshact.id(), found);
        return SaveResult::not_stored;
    }
    std::string account = record_with_code(ca::k_length, ca::bank_code, code);
    const files::FileStatus read = lock_for_update(ctx, ctx.cshact, account);
    if (read.first() == '2')
        return SaveResult::stored; // nothing left to delete
    if (read != files::status::ok)
        return SaveResult::not_stored;
    // Only the last code can be erased without leaving a gap. With 01 to 03 on file, deleting 03
    // removes its record, while deleting 02 keeps the record and just renames it, so 03 still
    // follows directly.
    if (code == records::get_text(highest, ca::bank_code))
        return remove_highest(ctx, account);
    records::put_text(account, ca::bank_name, k_undefined_bank_name);
    const files::FileStatus rewritten = ctx.cshact->rewrite(account);
    if (!rewritten.successful()) {
        ctx.cshact->unlock();
        frame::show_file_error(ctx.frame, ctx.cshact.id(), rewritten);
        return SaveResult::not_stored;
    }
    return on_disk(ctx, {&ctx.cshact});
}

// Returns the first free code, not a number of records: with 01, 02 and 04 on file it gives 3,
// with no records 1, and with 01 to 99 all taken 100, which is no valid code. Slots count as
// taken, since only the code is looked at.
int count_bank_records(BankContext& ctx) {
    std::string record = record_with_code(ca::k_length, ca::bank_code, "01");
    int next_free = 1;
    if (!ctx.cshact->start(files::StartOp::not_less, record, 0, ca::bank_code.width).successful())
        return next_free;
    // Codes in order: the first one that is not the next expected leaves a free code.
    while (next_free <= 99 && ctx.cshact->read_next(record, files::Lock::none).successful()) {
        const std::optional<std::uint64_t> code =
            records::parse_digits(records::get_text(record, ca::bank_code));
        // Codes arrive in ascending order, so one above next_free proves that next_free is not on
        // file. A code that is not a number ends the search as well.
        if (!code || *code > 99 || static_cast<int>(*code) > next_free)
            break;
        next_free = static_cast<int>(*code) + 1;
    }
    return next_free;
}

} // namespace vuro::bank
