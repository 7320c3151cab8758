/*
 * Walks the voucher file along its status key, keeps in m_read the text and change stamp of the
 * payable vouchers it passes, and later locks those vouchers one by one to mark them. The shared
 * record area holds the current voucher in both steps, default bank code included, while m_as_read
 * keeps the file's own text. A caller runs start, sums a payee with begin_payee and read_next,
 * then calls begin_check, and mark_paid before each further read_next. restore_marked_vouchers
 * works apart from the scan, on saved texts.
 */
#include "checks/run/data/voucher_scan.hpp"

#include "checks/run/data/data_files.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"

#include <algorithm>

namespace vuro::checks {

namespace {

namespace ap = records::apopen;

constexpr char k_selected = '1';
constexpr std::size_t k_status_key = ap::k_status_key;
constexpr std::size_t k_status_key_length = ap::k_keys[k_status_key].length;

// The fields that a paid mark writes: the mark itself and the bank code stored with it.
constexpr records::Field k_marked_fields[] = {ap::paid_check_number, ap::paid_check_date,
                                              ap::paid_mark, ap::paid_flag, ap::voucher_bank_code};

// The fields are compared as text, so the same value written differently counts as a change.
bool same_amounts(std::string_view a, std::string_view b) {
    return records::get_text(a, ap::voucher_amount) == records::get_text(b, ap::voucher_amount) &&
           records::get_text(a, ap::payment_amount) == records::get_text(b, ap::payment_amount);
}

bool same_marked_fields(std::string_view a, std::string_view b) {
    return std::ranges::all_of(k_marked_fields, [&](const records::Field& f) {
        return records::get_text(a, f) == records::get_text(b, f);
    });
}

} // namespace

std::span<const records::Field> paid_mark_fields() {
    return k_marked_fields;
}

// The bank code is not set here: in the scan, take_record has already put the default in the
// record area, and the same rewrite stores it.
void put_paid_mark(std::string& voucher, std::string_view check_number,
                   std::string_view check_date) {
    records::put_text(voucher, ap::paid_check_number, check_number);
    records::put_text(voucher, ap::paid_check_date, check_date);
    records::put_text(voucher, ap::paid_mark, "1");
    records::put_text(voucher, ap::paid_flag, "Y");
}

void apply_default_bank_code(std::string& voucher, std::string_view default_bank_code) {
    if (voucher[ap::voucher_status.offset] != k_selected)
        return;
    const std::string_view code = records::get_text(voucher, ap::voucher_bank_code);
    // With default "03", the codes "00" and "1 " become "03", while "02" stays.
    if (!records::is_digits(code) || code == "00")
        records::put_text(voucher, ap::voucher_bank_code, default_bank_code);
}

VoucherScan::VoucherScan(files::File& apopen, std::string& record, std::string_view bank_code,
                         std::string_view default_bank_code, PaidAlready paid_already)
    : m_file(apopen), m_record(record), m_bank_code(bank_code),
      m_default_bank_code(default_bank_code), m_paid_already(std::move(paid_already)) {}

std::optional<std::string_view> VoucherScan::current() const {
    if (m_step == Step::ended)
        return std::nullopt;
    return std::string_view(m_record);
}

bool VoucherScan::is_selected_of_bank() const {
    return m_record[ap::voucher_status.offset] == k_selected &&
           records::get_text(m_record, ap::voucher_bank_code) == m_bank_code;
}

bool VoucherScan::is_payable() const {
    // The callback is asked last, for selected vouchers of the bank only, and sees the record with
    // the default bank code in it.
    return is_selected_of_bank() && !(m_paid_already && m_paid_already(m_record));
}

void VoucherScan::take_record() {
    // The copy must come before the default: later comparisons and rereads need the text as the
    // file holds it.
    m_as_read = m_record;
    apply_default_bank_code(m_record, m_default_bank_code);
}

void VoucherScan::read_from_file() {
    // Set first, so that each return without a payable voucher leaves the scan ended.
    m_step = Step::ended;
    for (;;) {
        // Read without the lock: the voucher is held, and read again if it changed, when its
        // check marks it.
        const std::uint64_t stamp = m_file.change_stamp();
        // The stamp is taken before the read, so a change that falls between the two leaves the
        // voucher with an outdated stamp, and it is not taken as unchanged later.
        const files::FileStatus read = m_file.read_next(m_record, files::Lock::none);
        if (!read.successful())
            return;
        // The status key sorts the selected vouchers before every later status: past them,
        // no selected voucher follows.
        if (static_cast<unsigned char>(m_record[ap::voucher_status.offset]) >
            static_cast<unsigned char>(k_selected))
            return;
        take_record();
        if (is_payable()) {
            m_read.push_back({m_as_read, stamp});
            m_step = Step::summing;
            return;
        }
    }
}

VoucherScan::Hold VoucherScan::hold_again(std::size_t index) {
    const ReadVoucher& voucher = m_read[index];
    // The text read earlier goes back into the record area, where reread gets it together with the
    // stamp it was read under.
    m_record = voucher.as_read;
    const files::FileStatus held =
        retry_while_locked([&] { return m_file.reread(m_record, voucher.stamp); });
    if (held == files::status::not_found)
        return Hold::gone;
    if (!held.successful())
        return Hold::failed;
    take_record();
    return Hold::held;
}

void VoucherScan::end_scan() {
    m_read.clear();
    m_step = Step::ended;
}

void VoucherScan::fail_check(CheckMarks failure) {
    if (m_marks == CheckMarks::stored)
        m_marks = failure;
}

void VoucherScan::read_next() {
    switch (m_step) {
    case Step::summing:
        read_from_file();
        return;
    case Step::checking:
        hold_next_of_check();
        return;
    case Step::ended:
        return;
    }
}

void VoucherScan::hold_next_of_check() {
    // With a check of two vouchers and three in m_read, m_at goes from 0 to 1 and holds the
    // second; the next call makes it 2, the check's end, and the third becomes current without a
    // lock.
    if (++m_at < m_check_end) {
        // Another station changed it since the check began: only a voucher still payable
        // with the amount summed can be marked; otherwise the check cannot stand.
        if (hold_again(m_at) != Hold::held || !is_payable() ||
            !same_amounts(m_as_read, m_read[m_at].as_read)) {
            fail_check(CheckMarks::voucher_changed);
            end_scan();
        }
        return;
    }
    // Past the check's vouchers: the one read after them, if any, begins the next payee.
    if (m_at == m_read.size()) {
        end_scan();
        return;
    }
    // This voucher was read while summing but belongs to no check yet. It is taken from memory,
    // and it stays last in m_read so that begin_payee keeps it as the next payee's first.
    m_record = m_read[m_at].as_read;
    take_record();
    m_step = Step::summing;
}

bool VoucherScan::sum_from(std::string_view key) {
    end_scan();
    // The key overwrites the front of a copy, which leaves the record area as it was until the
    // next read.
    std::string area = m_record;
    area.replace(0, key.size(), key);
    const files::FileStatus started = retry_while_locked(
        [&] { return m_file.start(files::StartOp::not_less, area, k_status_key); });
    if (!started.successful())
        return false;
    read_from_file();
    return true;
}

bool VoucherScan::start() {
    // The status "1" and the lowest vendor and voucher numbers.
    std::string key(k_status_key_length, '\0');
    // The zero bytes after the status sort below every digit, so no selected voucher comes before
    // this key.
    key[0] = k_selected;
    return sum_from(key);
}

void VoucherScan::begin_payee() {
    // The voucher held is the last entry, and it moves to index 0, where begin_check expects the
    // payee's first voucher.
    if (m_read.size() > 1)
        m_read.erase(m_read.begin(), m_read.end() - 1);
}

// Needs at least one voucher in m_read, and at most one read past the count: read_next resumes at
// the first entry after the check, while begin_payee keeps only the last.
VoucherScan::CheckStart VoucherScan::begin_check(std::size_t count) {
    m_at = 0;
    m_check_end = count;
    m_marks = CheckMarks::stored;
    // The first voucher's stamp is the oldest: while it holds, every voucher is as summed.
    if (m_file.change_stamp() == m_read[0].stamp) {
        switch (hold_again(0)) {
        case Hold::failed:
            end_scan();
            return CheckStart::failed;
        case Hold::gone:
            break;
        case Hold::held:
            // Payability is asked again even for an unchanged text, because the paid_already
            // callback may answer differently by now.
            if (m_as_read == m_read[0].as_read && is_payable()) {
                m_step = Step::checking;
                return CheckStart::held;
            }
            break;
        }
    }
    // The payee's place, kept before the scan forgets what it read.
    const std::string first_key = m_read[0].as_read.substr(0, k_status_key_length);
    // The key goes in as a copy, since sum_from clears m_read before using it.
    return sum_from(first_key) ? CheckStart::sum_again : CheckStart::failed;
}

void VoucherScan::mark_paid(std::string_view check_number, std::string_view check_date) {
    if (m_step != Step::checking)
        return;
    put_paid_mark(m_record, check_number, check_date);
    // A failed rewrite does not stop the scan; it is kept for check_marks, which the caller has to
    // ask. m_as_read still holds the text before the mark.
    if (!m_file.rewrite(m_record).successful())
        fail_check(CheckMarks::mark_not_stored);
}

bool restore_marked_vouchers(files::File& apopen, std::string& record,
                             const std::vector<MarkedVoucher>& marks) {
    bool restored = true;
    // Newest first matters when a voucher was marked twice: with marks A to B and B to C the file
    // holds C, which goes back to B and then to A. Oldest first, C would not match B, and the
    // voucher would end at B.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        record = mark->after;
        const files::FileStatus read = frame::retry_while_locked_for(
            frame::k_lock_wait_limit, [&] { return apopen.read(record); });
        // A voucher that is gone has no mark to take back, so this is no failure.
        if (read == files::status::not_found)
            continue;
        if (!read.successful()) {
            restored = false;
            continue;
        }
        // Only the marked fields are compared and put back, so changes made to other fields since
        // then survive.
        if (!same_marked_fields(record, mark->after))
            continue;
        for (const records::Field& field : k_marked_fields)
            records::put_text(record, field, records::get_text(mark->before, field));
        // The rewrite comes before "&& restored", so an earlier failure does not stop later
        // vouchers from being restored.
        restored = apopen.rewrite(record) == files::status::ok && restored;
    }
    return restored;
}

} // namespace vuro::checks
