#include "checks/run/journal/run_recovery.hpp"

#include "checks/run/data/check_register.hpp"
#include "checks/run/data/request_check.hpp"
#include "checks/run/journal/run_journal.hpp"
#include "checks/run/journal/take_back.hpp"
#include "checks/run/printing/work_file.hpp"
#include "frame/program_start.hpp"
#include "platform/files/file.hpp"
#include "platform/print/job_output.hpp"
#include "records/codec.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/request.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

namespace vuro::checks {

namespace {

namespace fs = std::filesystem;
namespace rq = records::request;

bool same_file(std::string_view a, std::string_view b) {
    std::error_code error;
    return fs::weakly_canonical(files::os_path(a), error) ==
           fs::weakly_canonical(files::os_path(b), error);
}

// The pages of the journal's request are whole on disk: the file named is a whole PDF that
// carries the identifier that the run wrote into it. A file of another run that took the name
// carries another one; a journal of a build that wrote none proves nothing.
bool pages_saved(const JournalEntry& entry) {
    return entry.state == 'P' && !entry.pdf_path.empty() && !entry.pdf_identifier.empty() &&
           print::whole_pdf_identifier(entry.pdf_path) == entry.pdf_identifier;
}

// Whether the register holds every check of the journal as the run wrote it: the books
// agree with a journal whose pages were saved.
bool register_holds(DataFiles& data, const JournalEntry& entry) {
    std::string& record = data.apchkf_record;
    return std::ranges::all_of(entry.checks, [&](const JournaledCheck& check) {
        record = register_key(entry.cash_account, check.number);
        return data.apchkf.read(record, 0, files::Lock::none).successful() &&
               record[records::apchkf::register_status_code.offset] == k_register_printed &&
               records::get_text(record, records::apchkf::register_vendor_number) == check.vendor &&
               records::get_text(record, records::apchkf::register_check_date) == entry.check_date;
    });
}

// The files that the dead run was writing when it died, named after its process id, and, for
// a request taken back, its work file.
void remove_leftovers(const JournalEntry& entry, std::string_view data_folder, bool taken_back) {
    const std::string_view request = records::trimmed(entry.request_file);
    if (!request.empty())
        files::remove_abandoned_temporaries(request);
    if (!entry.pdf_path.empty())
        print::remove_abandoned_temporaries(fs::path(entry.pdf_path).parent_path());
    if (taken_back && is_work_file_path(entry.work_file, data_folder))
        files::delete_file(records::trimmed(entry.work_file));
}

// Writes `result` into the dead run's record of its request file when the record is still the
// one that run read (or already holds an outcome of it).
void mark_request(const JournalEntry& entry, std::string_view result,
                  std::string_view open_request_file) {
    const std::string path(records::trimmed(entry.request_file));
    if (path.empty() || (!open_request_file.empty() && same_file(path, open_request_file)))
        return;
    if (request_file_fault(path))
        return;
    files::File file(path, files::FileSpec::line_sequential(rq::k_length));
    if (file.open(files::OpenMode::io) != files::status::ok)
        return;
    std::string record(rq::k_length, ' ');
    for (std::int64_t line = 0; line < entry.request_line; ++line)
        if (!file.read_next(record).successful())
            return;
    if (record == result)
        return;
    if (record == entry.request_read || record == entry.request_failed ||
        record == entry.request_outcome)
        file.rewrite(result);
}

// recover_bank; a journal that cannot be read whole is said on standard error only when
// `report_unreadable`.
bool settle_bank(std::string_view data_folder, std::string_view bank_code,
                 std::string_view open_request_file, bool report_unreadable) {
    const std::string path = RunJournal::path_of(data_folder, bank_code);
    const JournalRead read = RunJournal::load(path);
    switch (read.kind) {
    case JournalRead::Kind::none:
        // Killed while it made its journal: it did nothing yet. Or killed while it deleted
        // it: the deletion removes what is left.
        files::remove_abandoned_temporaries(path);
        files::delete_file(path);
        return true;
    case JournalRead::Kind::empty:
        // Killed before it wrote its first record: it did nothing yet.
        files::delete_file(path);
        files::remove_abandoned_temporaries(path);
        return true;
    case JournalRead::Kind::unreadable:
        // What the dead run did is not known: the journal stays for a person to settle.
        if (report_unreadable)
            std::cerr << "tavrel: the journal " << fs::absolute(files::os_path(path)).string()
                      << " of bank " << bank_code << " cannot be read whole (status "
                      << read.failure.text()
                      << "); it is kept, and no check run of that bank starts until it is "
                         "settled by hand\n";
        return false;
    case JournalRead::Kind::whole:
        break;
    }
    const JournalEntry& entry = read.entry;
    const bool saved = pages_saved(entry);
    if (!entry.checks.empty() || entry.checks_ahead > 0) {
        DataFiles data(data_folder);
        for (files::File* file : {&data.apopen, &data.apchkf, &data.cshact})
            if (file->open(files::OpenMode::io) != files::status::ok) {
                std::cerr << "tavrel: " << file->host_path()
                          << " does not open; the checks of a run that ended early stay until "
                             "a later run takes them back\n";
                return false;
            }
        if (saved && !register_holds(data, entry)) {
            // Its checks are printed, but the books lost them: paying their vouchers again
            // would put a second check in the payees' hands.
            std::cerr << "tavrel: the journal " << fs::absolute(files::os_path(path)).string()
                      << " of bank " << bank_code << " says its checks were printed in "
                      << entry.pdf_path
                      << ", but the check register does not hold them all; "
                         "it is kept, and no check run of that bank starts until it is settled "
                         "by hand\n";
            return false;
        }
        if (!saved && !(take_back(data, entry) && data.sync_books())) {
            std::cerr << "tavrel: the checks of a run of bank " << bank_code << " in "
                      << records::trimmed(data_folder)
                      << " that ended early could not all be taken back; a later run tries "
                         "again\n";
            return false;
        }
    }
    mark_request(entry, saved ? entry.request_outcome : entry.request_failed, open_request_file);
    remove_leftovers(entry, data_folder, !saved);
    files::delete_file(path);
    files::remove_abandoned_temporaries(path);
    std::cerr << "tavrel: a check run of bank " << bank_code << " in "
              << records::trimmed(data_folder) << " ended before its request was finished; ";
    if (saved)
        std::cerr << "its pages had been saved, so its request is marked as printed\n";
    else if (entry.checks.empty())
        std::cerr << "it had used no check number; its request is marked FAILED\n";
    else
        std::cerr << "its checks " << entry.checks.front().number << " to "
                  << entry.checks.back().number << " were taken back"
                  << (entry.state == 'P'
                          ? " (its pages were not found saved whole in " + entry.pdf_path + ")"
                          : "")
                  << " and its request is marked FAILED\n";
    return true;
}

} // namespace

bool recover_bank(std::string_view data_folder, std::string_view bank_code,
                  std::string_view open_request_file) {
    return settle_bank(data_folder, bank_code, open_request_file, true);
}

void recover_data_folder(std::string_view data_folder, std::string_view open_request_file,
                         std::string_view except_bank) {
    for (const std::string& bank : RunJournal::banks_with_journal(data_folder))
        if (bank != except_bank)
            if (const std::optional<StationGuard> guard = StationGuard::try_take(data_folder, bank))
                settle_bank(data_folder, bank, open_request_file, false);
}

void recover_request_file_communities(std::string_view request_file) {
    std::ifstream in(files::os_path(request_file), std::ios::binary);
    std::set<std::string> codes;
    for (std::string line; std::getline(in, line);) {
        line.resize(rq::k_length, ' ');
        const std::string code(records::get_text(line, rq::community_code));
        if (!records::is_blank(code) && frame::is_valid_community_code(code))
            codes.insert(code);
    }
    for (const std::string& code : codes)
        recover_data_folder(frame::data_folder_for(code), "");
}

} // namespace vuro::checks
