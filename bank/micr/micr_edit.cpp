/*
 * Edits the MICR record of one bank account: an unlocked read fills the copies, the window runs
 * over the edit copy, and OK leads to a write or to a merge with the record as stored now. Whether
 * the copies have a base decides between the two. Each save step answers done, which ends the
 * edit, or reopen, which runs the window again over the copies as that step left them. The record
 * area serves every file call, so whatever must outlast a call is kept in the copies.
 */
#include "bank/micr/micr_edit.hpp"

#include "bank/files/record_merge.hpp"
#include "bank/micr/micr_record.hpp"
#include "frame/file_errors.hpp"
#include "frame/messages.hpp"
#include "frame/record_locks.hpp"
#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"

#include <optional>

namespace vuro::bank::micr {

namespace st = files::status;

namespace {

constexpr std::string_view k_file_id{"CSHKRN"};

// The copies of one opening of the window: as read (none for a new record) and as edited.
struct Copies {
    std::optional<std::string> base;
    std::string edit;
};

enum class Next : std::uint8_t { done, reopen };

// Makes both copies equal, so an OK without further entries finds nothing to save.
void take_stored(Copies& copies, const std::string& stored) {
    copies.base = stored;
    copies.edit = stored;
}

// A save that the window reports as done is on the disk.
Next synced(MicrFiles& micr) {
    if (const files::FileStatus status = micr.cshkrn.sync(); status != st::ok)
        frame::show_file_error(micr.frame, k_file_id, status);
    return Next::done;
}

// A duplicate key means that another station was first. Its record then becomes the base, so the
// next OK goes through save_micr_changes instead of trying to write again.
Next write_new_record(MicrFiles& micr, Copies& copies) {
    micr.cshkrn_record = copies.edit;
    const files::FileStatus written = micr.cshkrn.write(micr.cshkrn_record);
    if (written == st::ok)
        return synced(micr);
    if (written != st::duplicate_key) {
        frame::show_file_error(micr.frame, k_file_id, written);
        return Next::done;
    }
    frame::show_message_lines(micr.frame, "The MICR record was created at another station.",
                              "Please check it and save again.");
    const files::FileStatus read = micr.cshkrn.read(micr.cshkrn_record, 0, files::Lock::none);
    if (read != st::ok) {
        frame::show_file_error(micr.frame, k_file_id, read);
        return Next::done;
    }
    take_stored(copies, micr.cshkrn_record);
    return Next::reopen;
}

Next save_micr_changes(MicrFiles& micr, Copies& copies) {
    // An untouched copy needs no lock and no rewrite, and leaves what other stations stored
    // meanwhile as it is.
    if (copies.edit == *copies.base)
        return Next::done;
    const files::FileStatus read = frame::retry_while_locked_for(
        frame::k_lock_wait_limit, [&] { return micr.cshkrn.read(micr.cshkrn_record); });
    // Both copies stay as they are, so the user's entries survive and the next OK tries the same
    // save again.
    if (read == st::record_locked) {
        frame::show_record_in_use_message(micr.frame);
        return Next::reopen;
    }
    if (read == st::not_found) {
        frame::show_message_lines(micr.frame, "The MICR record was deleted at another station.",
                                  "Your changes were not saved.");
        return Next::done;
    }
    if (read != st::ok) {
        frame::show_file_error(micr.frame, k_file_id, read);
        return Next::done;
    }
    // The merge works in the record area, so the record as read is set aside first for the refused
    // case.
    const std::string stored = micr.cshkrn_record;
    // Changes to different groups are combined: a new BANK_LINE_1 here and a new BANK_LINE_2 from
    // another station are both stored. If both changed BANK_LINE_1, the merge is refused.
    if (!merge_changes(*copies.base, copies.edit, micr.cshkrn_record, k_merge_groups)) {
        // The lock goes before the message, which may stand on the screen for as long as the user
        // likes.
        if (const files::FileStatus unlocked = micr.cshkrn.unlock(); unlocked != st::ok)
            frame::show_file_error(micr.frame, k_file_id, unlocked);
        frame::show_message_lines(micr.frame, "The MICR record was changed at another station.",
                                  "Your changes were not saved. Please enter them again.");
        micr.cshkrn_record = stored;
        take_stored(copies, stored);
        return Next::reopen;
    }
    if (const files::FileStatus rewritten = micr.cshkrn.rewrite(micr.cshkrn_record);
        rewritten != st::ok) {
        micr.cshkrn.unlock();
        frame::show_file_error(micr.frame, k_file_id, rewritten);
        return Next::done;
    }
    return synced(micr);
}

} // namespace

void edit_micr_record(MicrFiles& micr, std::string_view bank_record, const MicrWindow& window) {
    micr.cshkrn_record.assign(kr::k_length, ' ');
    // The bank code is the only entry in the blank area, so it alone picks the record to read.
    records::put_text(micr.cshkrn_record, kr::bank_code,
                      records::get_text(bank_record, records::cshact::bank_code));
    const files::FileStatus read = micr.cshkrn.read(micr.cshkrn_record, 0, files::Lock::none);
    Copies copies;
    if (read == st::ok) {
        take_stored(copies, micr.cshkrn_record);
    } else if (read == st::not_found) {
        copies.edit = new_micr_record(bank_record);
    } else {
        frame::show_file_error(micr.frame, k_file_id, read);
        return;
    }
    for (;;) {
        if (window(copies.edit) != k_ok_key)
            return;
        const Next next =
            copies.base ? save_micr_changes(micr, copies) : write_new_record(micr, copies);
        if (next == Next::done)
            return;
    }
}

} // namespace vuro::bank::micr
