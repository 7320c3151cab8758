/*
 * Keeps the journal of one bank account in step with a copy in memory and reads a journal back
 * after its run has died. The run's own data fill one record of kind "R", and each check fills one
 * or more records of kind "C" behind it. begin must have returned true before a note_ step is
 * called, since these steps use m_file unchecked. They change m_entry first and then build the
 * record anew from it. load needs no object and fills a JournalEntry through the same field table
 * that store_run writes with.
 */
#include "checks/run/journal/run_journal.hpp"

#include "checks/run/data/data_files.hpp"
#include "checks/run/data/voucher_scan.hpp"
#include "platform/files/file.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/run_journal.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace vuro::checks {

namespace {

namespace rj = records::run_journal;
namespace ap = records::apopen;

// A digit's place in this string is its value: path_of indexes it and banks_with_journal searches
// it, so the order must stay.
constexpr std::string_view k_hex = "0123456789ABCDEF";
// The voucher's prime key, which a voucher entry keeps.
constexpr records::KeySpec k_voucher_key = ap::k_keys[0];
// The key moves between the two layouts unchanged, so differing widths must stop the build.
static_assert(k_voucher_key.length == rj::entry_voucher_key.width);

// Only the run that holds the bank's station guard, or the run that settles a journal whose
// guard it could take, opens a journal: one handle at a time.
files::File journal_file(const std::string& path) {
    files::FileSpec spec = files::FileSpec::of(rj::k_run_layout);
    spec.exclusive = true;
    // store_check cuts a record to the vouchers it holds, so records shorter than k_length must be
    // accepted.
    spec.minimum_length = rj::k_shortest_length;
    return files::File(path, std::move(spec));
}

// The run record's text fields and where the entry keeps them, for storing and loading alike.
struct RunText {
    const records::Field* field;
    std::string JournalEntry::*text;
};
// A text left out here would be neither stored nor loaded. The state and the numbers are handled
// one by one in store_run and load.
constexpr RunText k_run_texts[] = {
    {&rj::run_request_file, &JournalEntry::request_file},
    {&rj::run_request_read, &JournalEntry::request_read},
    {&rj::run_request_outcome, &JournalEntry::request_outcome},
    {&rj::run_cash_account, &JournalEntry::cash_account},
    {&rj::run_bank_code, &JournalEntry::bank_code},
    {&rj::run_last_check_before, &JournalEntry::last_check_before},
    {&rj::run_first_check, &JournalEntry::first_check},
    {&rj::run_check_date, &JournalEntry::check_date},
    {&rj::run_work_file, &JournalEntry::work_file},
    {&rj::run_pdf_path, &JournalEntry::pdf_path},
    {&rj::run_request_failed, &JournalEntry::request_failed},
    {&rj::run_pdf_identifier, &JournalEntry::pdf_identifier},
};

} // namespace

// Packs the key and then the marks without gaps, in the order of paid_mark_fields().
// voucher_of_journal_entry cuts them apart by the same order and widths, so a change to that list
// changes the meaning of journals already on disk.
std::string journal_voucher_entry(std::string_view voucher_as_read) {
    std::string entry(rj::k_voucher_entry, ' ');
    records::put_text(entry, rj::entry_voucher_key,
                      voucher_as_read.substr(k_voucher_key.offset, k_voucher_key.length));
    std::size_t at = rj::entry_paid_marks.offset;
    for (const records::Field& field : paid_mark_fields()) {
        entry.replace(at, field.width, records::get_text(voucher_as_read, field));
        at += field.width;
    }
    return entry;
}

std::string voucher_of_journal_entry(std::string_view entry) {
    std::string voucher(ap::k_length, ' ');
    voucher.replace(k_voucher_key.offset, k_voucher_key.length,
                    records::get_text(entry, rj::entry_voucher_key));
    // A view into `entry` whose front moves past each field as it is copied out.
    std::string_view marks = records::get_text(entry, rj::entry_paid_marks);
    for (const records::Field& field : paid_mark_fields()) {
        records::put_text(voucher, field, marks.substr(0, field.width));
        marks.remove_prefix(field.width);
    }
    return voucher;
}

// Does not delete the journal: a run that stops without clear leaves it for the next run to
// settle.
RunJournal::~RunJournal() = default;

// Writes each byte of the bank code as two hex digits, so a code with characters unfit for a file
// name still gives a valid one. Bank "01" has the bytes 0x30 and 0x31 and gives "3031".
std::string RunJournal::path_of(std::string_view data_folder, std::string_view bank_code) {
    std::string name(rj::k_file_prefix);
    for (char c : bank_code) {
        // A plain char may be signed; a byte above 0x7F would then be negative and index outside
        // k_hex.
        const auto byte = static_cast<unsigned char>(c);
        name += k_hex[byte >> 4];
        name += k_hex[byte & 0xF];
    }
    return std::string(data_folder_path(data_folder)) + name + std::string(rj::k_file_suffix);
}

std::vector<std::string> RunJournal::banks_with_journal(std::string_view data_folder) {
    std::vector<std::string> banks;
    std::error_code error;
    const std::filesystem::path folder = files::os_path(data_folder_path(data_folder));
    // With the error code passed, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        // The journal itself, or the file it is being made in ("CHKRUN3031.JNL.new123").
        const std::size_t hex_length = 4;
        // The length is tested first because compare throws when its start lies beyond the end of
        // the name. Text after the suffix is allowed, which lets the file still being made match.
        if (name.size() < rj::k_file_prefix.size() + hex_length + rj::k_file_suffix.size() ||
            !name.starts_with(rj::k_file_prefix) ||
            name.compare(rj::k_file_prefix.size() + hex_length, rj::k_file_suffix.size(),
                         rj::k_file_suffix) != 0)
            continue;
        std::string bank;
        for (std::size_t i = 0; i < hex_length; i += 2) {
            const std::size_t high = k_hex.find(name[rj::k_file_prefix.size() + i]);
            const std::size_t low = k_hex.find(name[rj::k_file_prefix.size() + i + 1]);
            // Leaves `bank` shorter than two bytes, so the name is dropped below: "30G1" yields
            // only "0".
            if (high == std::string_view::npos || low == std::string_view::npos)
                break;
            bank += static_cast<char>(high * 16 + low);
        }
        if (bank.size() == 2)
            banks.push_back(bank);
    }
    // unique removes only neighbouring duplicates, so the sort must come first. A bank appears
    // twice when both its journal and a file it was being made in are there.
    std::ranges::sort(banks);
    banks.erase(std::unique(banks.begin(), banks.end()), banks.end());
    return banks;
}

bool RunJournal::begin(std::string_view data_folder, JournalEntry run) {
    m_path = path_of(data_folder, run.bank_code);
    m_entry = std::move(run);
    m_entry.checks.clear();
    std::error_code error;
    // An error counts as a journal that is there, since its absence is not proved.
    if (std::filesystem::exists(files::os_path(m_path), error) || error)
        return false;
    m_file = std::make_unique<files::File>(journal_file(m_path));
    // Output mode makes the file; the later steps need io mode, because they both add records and
    // rewrite stored ones.
    if (m_file->open(files::OpenMode::output) != files::status::ok ||
        m_file->close() != files::status::ok ||
        m_file->open(files::OpenMode::io) != files::status::ok) {
        m_file.reset();
        files::delete_file(m_path);
        return false;
    }
    m_open = true;
    if (!store_run(true)) {
        // drop empties the entry but keeps m_path, which the deletion still needs.
        drop();
        files::delete_file(m_path);
        return false;
    }
    return true;
}

bool RunJournal::store_run(bool first) {
    std::string record(rj::k_length, ' ');
    using records::put_text;
    // Sequence 0 belongs to the run; checks are numbered from 1, so their keys never meet this
    // one.
    records::put_digits(record, rj::journal_sequence, 0);
    records::put_digits(record, rj::journal_part, 0);
    put_text(record, rj::journal_kind, "R");
    record[rj::run_state.offset] = m_entry.state;
    records::put_digits(record, rj::run_process, m_entry.process);
    records::put_digits(record, rj::run_request_line, m_entry.request_line);
    records::put_digits(record, rj::run_checks_ahead, m_entry.checks_ahead);
    for (const RunText& text : k_run_texts)
        put_text(record, *text.field, m_entry.*text.text);
    return (first ? m_file->write(record) : m_file->rewrite(record)) == files::status::ok;
}

bool RunJournal::store_check(std::size_t index, bool first) {
    const JournaledCheck& check = m_entry.checks[index];
    files::File& file = *m_file;
    // Rounds up, so one voucher more than a record holds gives two parts. A check without vouchers
    // still gets one part, which carries its number and vendor.
    const std::size_t parts = std::max<std::size_t>(
        1, (check.vouchers.size() + rj::k_vouchers_per_record - 1) / rj::k_vouchers_per_record);
    for (std::size_t part = 0; part < parts; ++part) {
        const std::size_t from = part * rj::k_vouchers_per_record;
        // The last part takes the remainder. The inner min keeps the unsigned subtraction from
        // wrapping below zero.
        const std::size_t count =
            std::min(rj::k_vouchers_per_record,
                     check.vouchers.size() - std::min(from, check.vouchers.size()));
        std::string record(rj::check_record_length(std::max<std::size_t>(count, 1)), ' ');
        using records::put_text;
        records::put_digits(record, rj::journal_sequence, static_cast<std::int64_t>(index + 1));
        records::put_digits(record, rj::journal_part, static_cast<std::int64_t>(part));
        put_text(record, rj::journal_kind, "C");
        put_text(record, rj::check_number, check.number);
        put_text(record, rj::check_vendor, check.vendor);
        // Only part 0 carries the replaced record, and load looks for it only there.
        if (part == 0 && check.replaced) {
            put_text(record, rj::check_replaced_flag, "Y");
            put_text(record, rj::check_replaced_record, *check.replaced);
        }
        records::put_digits(record, rj::check_voucher_count, static_cast<std::int64_t>(count));
        for (std::size_t i = 0; i < count; ++i)
            record.replace(rj::check_vouchers.offset + i * rj::k_voucher_entry, rj::k_voucher_entry,
                           check.vouchers[from + i]);
        if ((first ? file.write(record) : file.rewrite(record)) != files::status::ok)
            return false;
    }
    return true;
}

bool RunJournal::synced() {
    return m_file->sync() == files::status::ok;
}

std::int64_t RunJournal::batch_after(std::int64_t made) {
    return std::clamp<std::int64_t>(made, 8, 256);
}

bool RunJournal::note_work_file(std::string_view work_file) {
    m_entry.work_file = work_file;
    return store_run(false) && synced();
}

bool RunJournal::note_check(JournaledCheck check) {
    // store_check places entries at fixed distances; one of another length would shift everything
    // behind it in the record.
    for (std::string& voucher : check.vouchers)
        voucher.resize(rj::k_voucher_entry, ' ');
    m_entry.checks.push_back(std::move(check));
    // The checks made before this one, which is already in the list.
    const auto made = static_cast<std::int64_t>(m_entry.checks.size()) - 1;
    if (!store_check(m_entry.checks.size() - 1, true))
        return false;
    // Still inside the batch noted ahead, so no sync is needed. If checks_ahead starts at 0, the
    // first check notes 8 and syncs, the next seven return here, the ninth raises it to 16 and the
    // seventeenth to 32.
    if (made < m_entry.checks_ahead)
        return true;
    m_entry.checks_ahead = made + batch_after(made);
    return store_run(false) && synced();
}

bool RunJournal::note_replaced(std::string_view replaced_record) {
    if (m_entry.checks.empty())
        return false;
    m_entry.checks.back().replaced = std::string(replaced_record);
    // Rewrites every part of the check, so its voucher count must be the one note_check stored.
    return store_check(m_entry.checks.size() - 1, false) && synced();
}

bool RunJournal::note_printing(std::string_view outcome, std::string_view pdf_path,
                               std::string_view pdf_identifier) {
    // State, path and identifier share the run's record and are stored by one rewrite; recovery
    // needs all three to accept the pages as saved.
    m_entry.state = 'P';
    m_entry.request_outcome = outcome;
    m_entry.pdf_path = pdf_path;
    m_entry.pdf_identifier = pdf_identifier;
    return store_run(false) && synced();
}

// Without an open journal there is nothing to delete, and that counts as success. A file already
// gone does too. After a failed deletion m_open stays set, so a later call tries again.
bool RunJournal::clear() {
    if (!m_open)
        return true;
    m_file->close();
    const files::FileStatus deleted = files::delete_file(m_path);
    if (deleted != files::status::ok && deleted != files::status::file_missing)
        return false;
    drop();
    return true;
}

void RunJournal::drop() {
    m_file.reset();
    m_open = false;
    m_entry = JournalEntry{};
}

JournalRead RunJournal::load(std::string_view path) {
    JournalRead read;
    std::error_code error;
    // If the test itself fails, the open below is left to report the status.
    if (!std::filesystem::exists(files::os_path(path), error) && !error)
        return read;
    // Set in advance, so that each early return below reports the journal as unreadable.
    read.kind = JournalRead::Kind::unreadable;
    files::File file = journal_file(std::string(path));
    if (read.failure = file.open(files::OpenMode::input); !read.failure.successful())
        return read;
    std::string record(rj::k_length, ' ');
    JournalEntry& entry = read.entry;
    bool run_found = false;
    files::FileStatus status;
    while ((status = file.read_next(record)).successful()) {
        using records::get_text;
        const std::string_view kind = get_text(record, rj::journal_kind);
        if (kind == "R") {
            run_found = true;
            entry.state = record[rj::run_state.offset];
            entry.process = records::parse_digits(get_text(record, rj::run_process)).value_or(0);
            entry.request_line =
                records::parse_digits(get_text(record, rj::run_request_line)).value_or(0);
            entry.checks_ahead =
                records::parse_digits(get_text(record, rj::run_checks_ahead)).value_or(0);
            for (const RunText& text : k_run_texts)
                entry.*text.text = get_text(record, *text.field);
            // These two are used as they stand, as a path and in an exact comparison, so the
            // padding must go. The request records keep theirs, because recovery compares them
            // with whole records.
            entry.pdf_path = std::string(records::trimmed(entry.pdf_path));
            entry.pdf_identifier = std::string(records::trimmed(entry.pdf_identifier));
            continue;
        }
        if (kind != "C") {
            read.failure = files::status::permanent_error;
            return read;
        }
        // Later parts only add vouchers to the check begun last, so the parts must arrive in key
        // order.
        const bool first_part = get_text(record, rj::journal_part) == "00";
        if (first_part) {
            JournaledCheck check;
            check.number = get_text(record, rj::check_number);
            check.vendor = get_text(record, rj::check_vendor);
            if (get_text(record, rj::check_replaced_flag) == "Y")
                check.replaced = std::string(get_text(record, rj::check_replaced_record));
            entry.checks.push_back(std::move(check));
        }
        if (entry.checks.empty()) {
            read.failure = files::status::permanent_error;
            return read;
        }
        // The cap keeps a damaged count from running past the voucher area; a count that does not
        // parse adds none.
        const std::size_t count = std::min<std::size_t>(
            rj::k_vouchers_per_record,
            static_cast<std::size_t>(
                records::parse_digits(get_text(record, rj::check_voucher_count)).value_or(0)));
        for (std::size_t i = 0; i < count; ++i)
            entry.checks.back().vouchers.push_back(record.substr(
                rj::check_vouchers.offset + i * rj::k_voucher_entry, rj::k_voucher_entry));
    }
    // Only the end of the file ends a whole read; the run's record comes first.
    if (status != files::status::end_of_file || (!run_found && !entry.checks.empty())) {
        read.failure = status.successful() ? files::status::permanent_error : status;
        return read;
    }
    // Reaching the end without the run's record means here that no check was found either.
    read.kind = run_found ? JournalRead::Kind::whole : JournalRead::Kind::empty;
    return read;
}

} // namespace vuro::checks
