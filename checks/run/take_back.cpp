/*
 * Undoes a journaled request from its last check to its first: for each check the register record,
 * then the voucher marks, and at the end the bank account's last check used. A step that fails
 * does not stop the later ones; it only turns the overall result to false.
 */
#include "checks/run/take_back.hpp"

#include "checks/run/bank_setup.hpp"
#include "checks/run/check_register.hpp"
#include "checks/run/voucher_scan.hpp"
#include "records/codec.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"

namespace vuro::checks {

namespace {

namespace ck = records::apchkf;
namespace ap = records::apopen;

// Deletes the check's own register record; puts back the one it replaced.
bool take_back_register(DataFiles& data, const JournalEntry& entry, const JournaledCheck& check) {
    std::string& record = data.apchkf_record;
    record = register_key(entry.cash_account, check.number);
    const files::FileStatus read = frame::retry_while_locked_for(
        frame::k_lock_wait_limit, [&] { return data.apchkf.read(record); });
    if (read.successful()) {
        // Status, vendor and date must all match before the record is erased; another record under
        // the same number stays. A number not found counts as already taken back, so a second pass
        // over the same journal can succeed.
        const bool own = record[ck::register_status_code.offset] == k_register_printed &&
                         records::get_text(record, ck::register_vendor_number) == check.vendor &&
                         records::get_text(record, ck::register_check_date) == entry.check_date;
        if (own && data.apchkf.erase(record) != files::status::ok)
            return false;
    } else if (read != files::status::not_found) {
        return false;
    }
    return !check.replaced || put_back_register_record(data.apchkf, record, *check.replaced);
}

// The marks as the run wrote them and as they were, for restore_marked_vouchers.
std::vector<MarkedVoucher> marks_of(const JournalEntry& entry, const JournaledCheck& check) {
    std::vector<MarkedVoucher> marks;
    for (const std::string& voucher : check.vouchers) {
        const std::string before = voucher_of_journal_entry(voucher);
        MarkedVoucher mark{before, before};
        // The journal gives only the voucher as it was, so the marked state is rebuilt here. These
        // fields must equal what the scan wrote, or restore_marked_vouchers takes the voucher for
        // changed and skips it.
        put_paid_mark(mark.after, check.number, entry.check_date);
        records::put_text(mark.after, ap::voucher_bank_code, entry.bank_code);
        marks.push_back(std::move(mark));
    }
    return marks;
}

} // namespace

bool take_back(DataFiles& data, const JournalEntry& entry) {
    bool whole = true;
    for (auto check = entry.checks.rbegin(); check != entry.checks.rend(); ++check) {
        // The call stands left of "&& whole" so that it still runs after an earlier failure.
        whole = take_back_register(data, entry, *check) && whole;
        whole = restore_marked_vouchers(data.apopen, data.apopen_record, marks_of(entry, *check)) &&
                whole;
    }
    if (!entry.checks.empty())
        // The account's last check used back to what it was, when it holds the run's last
        // number.
        whole = set_last_check_used(data, entry.bank_code, entry.last_check_before,
                                    entry.checks.back().number) &&
                whole;
    return whole;
}

} // namespace vuro::checks
