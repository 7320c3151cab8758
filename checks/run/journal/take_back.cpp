#include "checks/run/journal/take_back.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/run/data/check_register.hpp"
#include "checks/run/data/last_check_used.hpp"
#include "checks/run/data/voucher_scan.hpp"
#include "records/codec.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"

#include <algorithm>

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
        put_paid_mark(mark.after, check.number, entry.check_date);
        records::put_text(mark.after, ap::voucher_bank_code, entry.bank_code);
        marks.push_back(std::move(mark));
    }
    return marks;
}

// The numbers of the checks of the batches noted ahead whose own entries are not in the
// journal: the run may have made them while their entries were lost to a power cut.
std::vector<std::string> unnoted_numbers(const JournalEntry& entry) {
    std::vector<std::string> numbers;
    std::string number =
        entry.checks.empty() ? entry.first_check : next_check_number(entry.checks.back().number);
    for (auto place = static_cast<std::int64_t>(entry.checks.size()); place < entry.checks_ahead;
         ++place) {
        numbers.push_back(number);
        number = next_check_number(number);
    }
    return numbers;
}

// Takes back the checks of `numbers` that the run made without their entries: a register
// record of the run's check date at such a number is the run's (a check that stood there
// before stops a run, and one it replaced is noted and synced before), and so are the
// vouchers that carry its paid mark; their marks before are not known, so they become unpaid.
bool take_back_unnoted(DataFiles& data, const JournalEntry& entry,
                       const std::vector<std::string>& numbers) {
    bool whole = true;
    std::string& record = data.apchkf_record;
    for (const std::string& number : numbers) {
        record = register_key(entry.cash_account, number);
        const files::FileStatus read = frame::retry_while_locked_for(
            frame::k_lock_wait_limit, [&] { return data.apchkf.read(record); });
        if (read.successful()) {
            if (record[ck::register_status_code.offset] == k_register_printed &&
                records::get_text(record, ck::register_check_date) == entry.check_date)
                whole = data.apchkf.erase(record) == files::status::ok && whole;
            else
                data.apchkf.unlock();
        } else if (read != files::status::not_found) {
            whole = false;
        }
    }
    std::vector<MarkedVoucher> marks;
    std::string& voucher = data.apopen_record;
    voucher.assign(voucher.size(), '\0');
    if (!data.apopen.start(files::StartOp::not_less, voucher).successful())
        return whole;
    while (data.apopen.read_next(voucher, files::Lock::none).successful()) {
        if (records::get_text(voucher, ap::paid_mark) != "1" ||
            records::get_text(voucher, ap::voucher_bank_code) != entry.bank_code ||
            records::get_text(voucher, ap::paid_check_date) != entry.check_date ||
            std::ranges::find(numbers, records::get_text(voucher, ap::paid_check_number)) ==
                numbers.end())
            continue;
        MarkedVoucher mark{voucher, voucher};
        for (const records::Field& field : paid_mark_fields())
            if (field.offset != ap::voucher_bank_code.offset)
                records::put_text(mark.before, field, "");
        marks.push_back(std::move(mark));
    }
    return restore_marked_vouchers(data.apopen, voucher, marks) && whole;
}

} // namespace

bool take_back(DataFiles& data, const JournalEntry& entry) {
    const std::vector<std::string> unnoted = unnoted_numbers(entry);
    bool whole = unnoted.empty() || take_back_unnoted(data, entry, unnoted);
    // Any number of the run may be the last check used it stored.
    std::vector<std::string> own_numbers = unnoted;
    for (auto check = entry.checks.rbegin(); check != entry.checks.rend(); ++check) {
        whole = take_back_register(data, entry, *check) && whole;
        whole = restore_marked_vouchers(data.apopen, data.apopen_record, marks_of(entry, *check)) &&
                whole;
        own_numbers.push_back(check->number);
    }
    if (!own_numbers.empty())
        // The account's last check used back to what it was, when it holds one of the run's
        // numbers.
        whole = set_last_check_used(data, entry.bank_code, entry.last_check_before, own_numbers) &&
                whole;
    return whole;
}

} // namespace vuro::checks
