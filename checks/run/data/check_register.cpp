/*
 * Writes, looks up and voids check register records, whose keys join G/L account, check number and
 * sequence so that an account's checks can be read in number order. Both writing functions go
 * through store_register_record, which replaces a record already under the key and hands back the
 * old one, so that it can be put back later. Lookups and voiding heed only records with the
 * printed status. Writing and voiding overwrite the caller's record area, while the lookups use
 * their own.
 */
#include "checks/run/data/check_register.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/run/data/data_files.hpp"
#include "records/codec.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"

namespace vuro::checks {

namespace {

namespace ck = records::apchkf;
namespace ap = records::apopen;

// The voucher's invoice date when it is a usable date, else its voucher date.
std::string_view register_date(std::string_view voucher) {
    const std::string_view invoice_date = records::get_text(voucher, ap::invoice_date);
    // Six zeros pass the digit test but are no date, so they fall back to the voucher date just as
    // blanks do.
    if (records::is_digits(invoice_date) && invoice_date != "000000")
        return invoice_date;
    return records::get_text(voucher, ap::voucher_date);
}

std::string register_record(const RegisterEntry& entry) {
    std::string record = register_key(entry.cash_account, entry.check_number);
    records::put_text(record, ck::register_vendor_number, entry.vendor_number);
    record[ck::register_status_code.offset] = k_register_printed;
    records::put_text(record, ck::register_check_date, entry.check_date);
    records::put_packed(record, ck::register_amount, entry.amount.cents());
    records::put_text(record, ck::register_invoice_reference,
                      records::get_text(entry.voucher, ap::invoice_reference));
    records::put_text(record, ck::register_invoice_date, register_date(entry.voucher));
    records::put_text(record, ck::filler_68, records::get_text(entry.voucher, ap::invoice_amount));
    // The record starts out as blanks, which are not packed digits, so the zero has to be written.
    records::put_packed(record, ck::filler_74, 0);
    return record;
}

// The first key of the account's range: account, first number and six bytes 0x00.
std::string range_key(std::string_view cash_account, std::string_view first) {
    // Bytes 0x00 sort below the digits of a stored sequence such as "000000", so a start at this
    // key misses no record of the first number.
    std::string key = register_key(cash_account, first);
    key.replace(ck::register_sequence.offset, ck::register_sequence.width,
                ck::register_sequence.width, '\0');
    return key;
}

bool of_account(std::string_view record, std::string_view cash_account) {
    return records::get_text(record, ck::register_gl_account) == cash_account;
}

// The next status-"6" record of the account, read without lock; false at the first record
// that is not of the account or at the end.
bool next_printed_entry(files::File& apchkf, std::string& record, std::string_view cash_account) {
    for (;;) {
        if (!apchkf.read_next(record, files::Lock::none).successful() ||
            !of_account(record, cash_account))
            return false;
        if (record[ck::register_status_code.offset] == k_register_printed)
            return true;
    }
}

// The status-"6" records of the account from `first` to `last`, both included, compared as
// text.
void void_stretch(files::File& apchkf, std::string& record, std::string_view cash_account,
                  std::string_view first, std::string_view last, RangeAction action) {
    record = range_key(cash_account, first);
    if (!retry_while_locked([&] {
             return apchkf.start(files::StartOp::not_less, record);
         }).successful())
        return;
    while (next_printed_entry(apchkf, record, cash_account) &&
           records::get_text(record, ck::register_check_number) <= last) {
        // The scan read without a lock; this second read by key fetches the record for the change,
        // waiting while another station holds it. A failure ends the stretch, leaving the checks
        // before it already changed.
        if (!retry_while_locked([&] { return apchkf.read(record); }).successful())
            return;
        record[ck::register_status_code.offset] = k_register_void;
        if (action == RangeAction::delete_checks)
            apchkf.erase(record);
        else
            apchkf.rewrite(record);
    }
}

// Writes `content`, or rewrites the record of its key with it (waiting a bounded time while
// another station holds that record).
RegisterWrite store_register_record(files::File& apchkf, std::string& record, std::string content,
                                    const BeforeReplace& before_replace = {}) {
    record = std::move(content);
    const files::FileStatus written = apchkf.write(record);
    // Only a duplicate key leads on to the replacement; another failure is reported as not stored.
    if (written != files::status::duplicate_key)
        return {written == files::status::ok, std::nullopt};
    // The read below needs the key in the record area and overwrites the rest, so the new content
    // is kept aside.
    const std::string replacement = record;
    RegisterWrite outcome;
    if (frame::retry_while_locked_for(frame::k_lock_wait_limit, [&] {
            return apchkf.read(record);
        }).successful()) {
        outcome.replaced = record;
        // The callback sees the old record while it still stands in the file. When it answers
        // false the rewrite is not tried, and the outcome carries the old record but counts as not
        // stored.
        outcome.stored = (!before_replace || before_replace(record)) &&
                         apchkf.rewrite(replacement) == files::status::ok;
    }
    record = replacement;
    return outcome;
}

} // namespace

std::string register_key(std::string_view cash_account, std::string_view check_number) {
    std::string record(ck::k_length, ' ');
    records::put_text(record, ck::register_gl_account, cash_account);
    records::put_text(record, ck::register_check_number, check_number);
    records::put_text(record, ck::register_sequence, "000000");
    return record;
}

RegisterWrite write_register_record(files::File& apchkf, std::string& record,
                                    const RegisterEntry& entry,
                                    const BeforeReplace& before_replace) {
    return store_register_record(apchkf, record, register_record(entry), before_replace);
}

// Also works when the key is free: the write then succeeds at once and nothing is replaced.
bool put_back_register_record(files::File& apchkf, std::string& record, std::string_view replaced) {
    return store_register_record(apchkf, record, std::string(replaced)).stored;
}

bool is_standing_check(files::File& apchkf, std::string_view cash_account,
                       std::string_view check_number) {
    // A voucher without a full check number, such as a blank one, is answered without reading the
    // file.
    if (!records::is_digits(check_number) || check_number.size() != ck::register_check_number.width)
        return false;
    std::string record = register_key(cash_account, check_number);
    return apchkf.read(record, 0, files::Lock::none).successful() &&
           record[ck::register_status_code.offset] == k_register_printed;
}

// Remembers the first printed check at or after the number last scanned from, so rising numbers
// rarely touch the file. After a scan from 000101 that finds 000150, 000101 to 000150 are answered
// from memory and 000151 scans again. A number below the scan's start, as after a wrap to 000001,
// also scans again. Records added since the scan are not noticed until the next one.
bool StandingChecks::holds(std::string_view number) {
    const bool scanned = !m_scanned_from.empty() && number >= m_scanned_from;
    if (!scanned || (m_next && number > *m_next)) {
        m_scanned_from = number;
        // Cleared first, so a scan that finds nothing leaves it empty; higher numbers are then
        // answered false without another scan.
        m_next.reset();
        std::string record = range_key(m_cash_account, number);
        if (m_apchkf.start(files::StartOp::not_less, record).successful() &&
            next_printed_entry(m_apchkf, record, m_cash_account))
            m_next = records::get_text(record, ck::register_check_number);
    }
    return m_next && *m_next == number;
}

void void_register_range(files::File& apchkf, std::string& record, std::string_view cash_account,
                         std::string_view first, std::string_view next, RangeAction action) {
    // Equal numbers mean that no check was made. Going on with 000101 for both would give a last
    // number of 000100, which looks like a wrap and would void the account's whole register.
    if (first == next)
        return;
    const std::string last = previous_check_number(next);
    // `next` itself is not included. From 999998 with next 000003 the last is 000002, so the range
    // splits into 999998 to 999999 and 000000 to 000002, as one stretch compared as text cannot
    // span the wrap.
    if (first <= last) {
        void_stretch(apchkf, record, cash_account, first, last, action);
    } else { // past 999999 and on from 000001
        void_stretch(apchkf, record, cash_account, first, "999999", action);
        void_stretch(apchkf, record, cash_account, "000000", last, action);
    }
}

} // namespace vuro::checks
