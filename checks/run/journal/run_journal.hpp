// The journal of a request that takes check numbers (records/layouts/run_journal.hpp): the
// run writes down what it is about to do before it does it, and deletes the journal once the
// request's outcome is final. A journal that outlives its run tells the next run what to take
// back or finish (run_recovery.hpp).
#pragma once

#include "platform/files/file.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::checks {

// A check of the run as the journal holds it.
struct JournaledCheck {
    std::string number;                  // six digits
    std::string vendor;                  // the payee
    std::optional<std::string> replaced; // the register record the check replaced
    // Per voucher it marks paid: its prime key and its marks before (28 bytes).
    std::vector<std::string> vouchers;
};

struct JournalEntry {
    char state = 'F'; // 'F' formatting, 'P' the pages being saved into pdf_path
    std::int64_t process = 0;
    std::string request_file; // as the run was given it (100)
    std::int64_t request_line = 0;
    std::string request_read;    // the record as read (139)
    std::string request_outcome; // the record once printed (139, state 'P')
    std::string request_failed;  // the record when the request fails (139)
    std::string cash_account, bank_code, last_check_before, first_check, check_date;
    std::string work_file; // 50
    std::string pdf_path;
    std::string pdf_identifier; // what the PDF at pdf_path carries once saved (32)
    // How many checks from first_check the run may have made: a batch of them is noted (and
    // synced) ahead, before the run makes any of them. A check's own entry may be lost to a
    // power cut while its records are not (both wait for the next sync); such a check is
    // found in the books by its number.
    std::int64_t checks_ahead = 0;
    std::vector<JournaledCheck> checks;
};

// A journal's file as it reads back.
struct JournalRead {
    enum class Kind : std::uint8_t {
        none,       // there is no file
        empty,      // whole, without the run's record: the run had not begun it
        whole,      // whole: `entry`
        unreadable, // there but not readable whole (`failure`: the status that stopped it)
    };
    Kind kind = Kind::none;
    JournalEntry entry;
    files::FileStatus failure = files::status::ok;
};

// One voucher entry: the voucher's prime key and its paid marks and bank code before the run.
std::string journal_voucher_entry(std::string_view voucher_as_read);
// The voucher record (APOPEN) that a voucher entry keeps: its prime key and its paid marks and
// bank code before the run; blanks elsewhere.
std::string voucher_of_journal_entry(std::string_view entry);

class RunJournal {
  public:
    RunJournal() = default;
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // The host path of the journal of a bank account in a data folder ("12\CHKRUN3031.JNL").
    static std::string path_of(std::string_view data_folder, std::string_view bank_code);
    // The bank codes that have a journal in the data folder (or the start of one).
    static std::vector<std::string> banks_with_journal(std::string_view data_folder);
    // The journal at `path`, read to its end.
    static JournalRead load(std::string_view path);

    bool active() const { return m_open; }
    const JournalEntry& entry() const { return m_entry; }

    // Each step stores what it says in one commit before the run acts on it; false when it
    // could not be stored (the run must then not act). begin never replaces a journal that is
    // there: that one is another run's, still to be settled. The steps before a change that
    // the next run could not otherwise undo (a work file made, a register record replaced,
    // the pages linked) are synced to the disk before they return; a check is synced with
    // the batch ahead that holds it, noted when the run reaches the batch.
    bool begin(std::string_view data_folder, JournalEntry run);
    bool note_work_file(std::string_view work_file);
    bool note_check(JournaledCheck check);
    bool note_replaced(std::string_view replaced_record); // of the last check noted
    bool note_printing(std::string_view outcome, std::string_view pdf_path,
                       std::string_view pdf_identifier);
    // The checks a batch noted ahead of `made` checks holds: 8 at first, then as many as were
    // made, at most 256; a long run syncs its journal once per 256 checks.
    static std::int64_t batch_after(std::int64_t made);
    // Deletes the journal. False when it stays (the next run settles it again).
    bool clear();
    // Forgets the journal without deleting it.
    void drop();

  private:
    bool store_run(bool first);
    // `first`: the check's records are written anew; else the records stored for it are
    // rewritten (a check's vouchers, and so its records, stay as note_check stored them).
    bool store_check(std::size_t index, bool first);
    bool synced();

    std::string m_path;
    std::unique_ptr<files::File> m_file;
    JournalEntry m_entry;
    bool m_open = false;
};

} // namespace vuro::checks
