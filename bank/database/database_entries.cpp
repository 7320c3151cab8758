/*
 * Runs the statements that make a bank account's store id and its master entry follow the account
 * record. A public procedure trims its blank-padded parameters, runs its statements and turns
 * their sql::Result into a return value or a message box; the ones that write do so through
 * until_race_won, which repeats a run that lost the lock. A result that is ok, has no row or has
 * failed leads to different branches, so the order of those tests matters. m_check stays connected
 * between calls, while the master connection lives inside one call. The store id on file is kept
 * beside m_check and must match what was last read or committed there.
 */
#include "bank/database/database_entries.hpp"

#include "bank/database/database_files.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/server_settings.hpp"
#include "records/codec.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>

namespace vuro::bank::database {

namespace {

// The statements, with their parameter markers in the order bound.
constexpr sql::Sql k_select_row_key{
    "SELECT ENDORSETBLKEY FROM ENDORSETBL WHERE COMMID = ? AND FRONTENDRMSG= ?"};
// The search is by store id alone, across communities and bank accounts. It returns the row's key
// so that the caller can tell the account's own row from another one.
constexpr sql::Sql k_select_store_id_holder{
    "SELECT ENDORSETBLKEY FROM ENDORSETBL WHERE STOREID = ?"};
constexpr sql::Sql k_select_store_id{
    "SELECT STOREID FROM ENDORSETBL WHERE COMMID= ? AND FRONTENDRMSG= ?"};
constexpr sql::Sql k_update_store_id{"UPDATE ENDORSETBL SET STOREID= ? WHERE ENDORSETBLKEY= ?"};
// ENDORSETBLKEY is not in the column list, so the database has to supply the key of a new row.
constexpr sql::Sql k_insert_row{
    "INSERT INTO ENDORSETBL (COMMID, COMMNAME, STOREID, FRONTENDRMSG, BACKENDRMSG, PRINTDATE) "
    "VALUES (? , ? , ? , ? , ? , ? )"};
constexpr sql::Sql k_delete_row{"DELETE FROM ENDORSETBL WHERE ENDORSETBLKEY= ?"};
// The column order is relied on: row_key reads column 0, and the comparison in
// try_update_master_entry reads the account number from column 1 and the name from column 2.
constexpr sql::Sql k_select_master_entry{
    "SELECT TBLKEY, FICOMMBANKACCT, FICOMMBANKNAME FROM MSTBANKTBL WHERE FICOMMID = ? AND "
    "FICOMMBANKID = ?"};
constexpr sql::Sql k_update_master_entry{
    "UPDATE MSTBANKTBL SET FICOMMBANKACCT= ? , FICOMMBANKNAME= ? WHERE TBLKEY= ?"};

// Wider than the 30 characters of the record's bank name, so a longer name in the master entry
// keeps its tail in the comparison and counts as different.
constexpr std::size_t k_bank_text_width = 40;
constexpr std::size_t k_account_number_width = 20;
// Exactly fits the label of a new row: 2 characters of bank code, 3 for " - " and 30 of bank name.
constexpr std::size_t k_label_width = 35;
constexpr std::size_t k_bank_name_width = 30;

// Text parameters go without their padding blanks; fetched text is padded to the item.
std::string_view unpadded(std::string_view text) {
    return records::trimmed(text);
}

// A missing column or a NULL becomes blanks, so NULL compares equal to a blank field of the
// record.
std::string column_text(const sql::Row& row, std::size_t column, std::size_t width) {
    return frame::fixed_text(row.size() > column && row[column] ? *row[column] : "", width);
}

// The whole text must be one number that fits 64 bits: "05" gives 5, while an empty text, "5 " and
// "5A" give nothing. Callers therefore trim padded text first.
std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Nothing comes back both when there is no row and when the key is NULL or not a number. Callers
// look at the statement's result as well, to tell a missing row from an unusable key.
std::optional<std::int64_t> row_key(const sql::Row& row) {
    return row.empty() || !row[0] ? std::nullopt : whole_number(*row[0]);
}

// The setting DATABASE_PASSWORD as stored (100-byte read), without its padding blanks.
std::string database_password(const frame::Frame& frame) {
    frame::RegistryRead read =
        frame::query_server_setting(frame.platform.settings, k_password_setting);
    std::string password;
    // The last byte counted by data_size is left out, so a size of 6 yields 5 characters. The size
    // is also held to the buffer's length, because it may be larger than what the buffer holds.
    if (read.data_size > 1)
        password.assign(read.data.data(), std::min<std::size_t>(read.data_size - 1, read.data.size()));
    std::fill(read.data.begin(), read.data.end(), '\0');
    // The length 2 is given because the set contains a NUL, which would otherwise end the literal.
    // When nothing but padding is left, find_last_not_of returns npos, and npos + 1 wraps to 0, so
    // the whole text is erased.
    password.erase(password.find_last_not_of(std::string_view(" \0", 2)) + 1);
    return password;
}

// How a transaction ended after its write.
enum class Ending : std::uint8_t { committed, lost_race, failed };

// Commits the transaction after its write (a failed write fails it). Two connections that
// both read and then write hold each other up: the driver waits out its lock timeout and
// refuses the write of one, or the commit of the other. That one lost the race: when `retry`
// allows, it is rolled back without a message, and it can run again to see what the other
// wrote.
Ending commit_after(sql::Connection& connection, const sql::Result& write, Retry retry) {
    // A failed write is not committed; its own result goes on to the tests below, so a busy write
    // and a busy commit are treated alike.
    const sql::Result result = write.failed() ? write : connection.commit();
    if (result.ok()) return Ending::committed;
    // On this path the transaction is still open; the callers end it through report_failure, which
    // rolls back before its message.
    if (retry == Retry::no || !result.busy()) return Ending::failed;
    connection.rollback();
    return Ending::lost_race;
}

// Runs a procedure's transaction, `attempt(retry)`, until it does not lose the race, up to
// k_race_attempts times; the last run reports a lost race as a failure.
constexpr int k_race_attempts = 3;

template <class Attempt> auto until_race_won(Attempt attempt) {
    // With 3 attempts, runs 1 and 2 may report a lost race as an empty or false outcome, and run 3
    // is made with Retry::no. An attempt must read the database afresh in each run, since the
    // rollback dropped what it had seen.
    for (int run = 1; run < k_race_attempts; ++run)
        if (auto outcome = attempt(Retry::allowed)) return outcome;
    return attempt(Retry::no);
}

} // namespace

bool DatabaseEntries::connect(sql::Connection& connection, std::string_view database) {
    // Refreshes data_path in the frame, which locate_database reads next.
    frame::get_data_path(*m_frame);
    DatabaseFile file = locate_database(m_frame->data_path, database);
    if (!file.path) {
        // A missing file comes with an empty reason and stays quiet; a data path that cannot be
        // used is named on standard error.
        if (!file.reason.empty())
            std::cerr << "sumbro: " << database << " is not reached: " << file.reason << '\n';
        return false;
    }
    std::string password = database_password(*m_frame);
    sql::Result result = connection.connect({{"DSN", k_data_source},
                                             {"Database", *file.path},
                                             {"NoCreat", "1"},
                                             {"Timeout", k_lock_timeout_ms}},
                                            k_database_user, password);
    // The password is needed for the connect alone, so it is wiped before either result is
    // returned.
    sql::wipe_secret(password);
    return result.ok();
}

void DatabaseEntries::connect_check_database() {
    m_check_db_connected = connect(m_check, k_check_database) ? '1' : '0';
}

void DatabaseEntries::disconnect_database() {
    m_check.disconnect();
    m_check_db_connected = '0';
}

// The rollback comes before the message box, so the locks are gone while the box waits for the
// user.
void DatabaseEntries::report_failure(sql::Connection& connection, std::string_view message) {
    connection.rollback();
    m_frame->message_text = frame::fixed_text(message, frame::k_message_width);
    frame::show_message(*m_frame);
}

void DatabaseEntries::read_store_id(const BankKey& key) {
    sql::Row row;
    sql::Result result = m_check.execute(
        k_select_store_id, {unpadded(key.community_code), unpadded(key.bank_code)}, &row);
    if (result.failed()) {
        // Without this, the store id of the account read before would pass for this account's.
        clear_store_id_on_file();
        report_failure(m_check, k_not_read_message);
        return;
    }
    // Even a plain read opens a transaction, and the rollback ends it; the row has been fetched
    // into a local by then.
    m_check.rollback();
    m_store_id_on_file = result.ok() ? column_text(row, 0, k_store_id_width)
                                     : std::string(k_store_id_width, ' ');
}

// The account's own row counts as a holder too, so callers ask only about a store id that differs
// from the one on file. The answer can be out of date by the time of the save, which is why
// try_save_store_id looks again inside its transaction.
Uniqueness DatabaseEntries::check_store_id_unique(std::string_view store_id) {
    sql::Result result = m_check.execute(k_select_store_id_holder, {unpadded(store_id)});
    if (result.failed()) {
        report_failure(m_check, k_not_saved_message);
        return Uniqueness::failed;
    }
    m_check.rollback();
    if (result.no_row()) return Uniqueness::unique;
    m_frame->message_text = frame::fixed_text(k_not_unique_message, frame::k_message_width);
    frame::show_message(*m_frame);
    return Uniqueness::taken;
}

Change DatabaseEntries::save_store_id(const StoreIdRow& entry) {
    if (unpadded(entry.store_id).empty()) return remove_store_id(entry.key);
    // The result can be dereferenced because the last run uses Retry::no, under which commit_after
    // does not return lost_race and the attempt therefore returns a value.
    return *until_race_won([&](Retry retry) { return try_save_store_id(entry, retry); });
}

// Looks up the account's own row and the holder of the store id, then updates or inserts, all in
// one transaction. An empty result asks until_race_won for another run.
std::optional<Change> DatabaseEntries::try_save_store_id(const StoreIdRow& entry, Retry retry) {
    const std::string_view store_id = unpadded(entry.store_id);
    const std::string_view community = unpadded(entry.key.community_code);
    const std::string_view bank_code = unpadded(entry.key.bank_code);

    sql::Row own;
    sql::Row holder;
    sql::Result found = m_check.execute(k_select_row_key, {community, bank_code}, &own);
    std::optional<std::int64_t> own_key = row_key(own);
    // A row that was found without a usable key cannot be updated, and inserting would make a
    // second row for the account, so it is treated as a failure.
    if (found.failed() || (found.ok() && !own_key)) {
        report_failure(m_check, k_not_saved_message);
        return Change::failed;
    }
    // Taken by another row since the window's check (another station saved meanwhile).
    sql::Result held = m_check.execute(k_select_store_id_holder, {store_id}, &holder);
    if (held.failed()) {
        report_failure(m_check, k_not_saved_message);
        return Change::failed;
    }
    // A holder is accepted only when it is the account's own row. With own key 12, holder 12 goes
    // on to the update and holder 15 is refused; an account without a row is refused whatever the
    // holder's key is.
    if (held.ok() && !(found.ok() && row_key(holder) == own_key)) {
        report_failure(m_check, k_not_unique_message);
        return Change::not_unique;
    }

    sql::Result written;
    if (found.ok()) {
        written = m_check.execute(k_update_store_id, {store_id, *own_key});
    } else {
        // Bank code "05" and the name "First Bank" give "05 - First Bank", filled up to 35
        // characters and trimmed again when it is bound.
        std::string label = std::string(entry.key.bank_code) + " - " +
                            frame::fixed_text(entry.bank_name, k_bank_name_width);
        label = frame::fixed_text(label, k_label_width);
        written = m_check.execute(k_insert_row,
                                  {community, unpadded(entry.community_name), store_id, bank_code,
                                   unpadded(label), std::int64_t{0}});
    }
    // A write that reports no row has stored nothing, so it is a failure here and is not
    // committed.
    const Ending ending = written.no_row() ? Ending::failed : commit_after(m_check, written, retry);
    if (ending == Ending::lost_race) return std::nullopt;
    if (ending == Ending::failed) {
        report_failure(m_check, k_not_saved_message);
        return Change::failed;
    }
    m_store_id_on_file = frame::fixed_text(store_id, k_store_id_width);
    return Change::committed;
}

Change DatabaseEntries::remove_store_id(const BankKey& key) {
    return *until_race_won([&](Retry retry) { return try_remove_store_id(key, retry); });
}

// An account without a row counts as removed: nothing is deleted and the outcome is still
// committed.
std::optional<Change> DatabaseEntries::try_remove_store_id(const BankKey& key, Retry retry) {
    sql::Row own;
    sql::Result found = m_check.execute(
        k_select_row_key, {unpadded(key.community_code), unpadded(key.bank_code)}, &own);
    std::optional<std::int64_t> own_key = row_key(own);
    if (found.failed() || (found.ok() && !own_key)) {
        report_failure(m_check, k_not_saved_message);
        return Change::failed;
    }
    if (found.ok()) {
        sql::Result deleted = m_check.execute(k_delete_row, {*own_key});
        // Unlike in try_save_store_id, a delete that finds no row is still committed, since the
        // row being gone is what was wanted.
        const Ending ending = commit_after(m_check, deleted, retry);
        if (ending == Ending::lost_race) return std::nullopt;
        if (ending == Ending::failed) {
            report_failure(m_check, k_not_saved_message);
            return Change::failed;
        }
    }
    // Ends the read transaction when there was no row to delete; after a commit there is nothing
    // left to undo.
    m_check.rollback();
    clear_store_id_on_file();
    return Change::committed;
}

void DatabaseEntries::update_master_bank_entry(const MasterEntry& entry) {
    const bool check_was_connected = check_connected();
    // The master table is searched with the bank code as a number, so "05" is bound as 5. A code
    // that is not a number skips the master database.
    std::optional<std::int64_t> bank_id = whole_number(unpadded(entry.key.bank_code));
    sql::Connection master;
    if (bank_id && connect(master, k_master_database))
        until_race_won(
            [&](Retry retry) { return try_update_master_entry(master, entry, *bank_id, retry); });
    master.disconnect();
    if (!check_was_connected) connect_check_database();
}

// True means that the work is over, whether by an update, by nothing to do or by a reported
// failure. False is kept for the lost race, so that until_race_won stops in the other cases.
bool DatabaseEntries::try_update_master_entry(sql::Connection& master, const MasterEntry& entry,
                                              std::int64_t bank_id, Retry retry) {
    sql::Row row;
    sql::Result found = master.execute(
        k_select_master_entry, {unpadded(entry.key.community_code), bank_id}, &row);
    std::optional<std::int64_t> key = row_key(row);
    if (found.failed() || (found.ok() && !key)) {
        report_failure(master, k_not_saved_message);
        return true;
    }
    // Both sides are brought to the same width first, so padding makes no difference. Without a
    // row this is false, which also keeps the empty key from being dereferenced in the update
    // below.
    const bool differs = found.ok() && (column_text(row, 1, k_account_number_width) !=
                                            frame::fixed_text(entry.account_number,
                                                              k_account_number_width) ||
                                        column_text(row, 2, k_bank_text_width) !=
                                            frame::fixed_text(entry.bank_name, k_bank_text_width));
    if (!differs) {
        master.rollback();
        return true;
    }
    sql::Result written = master.execute(
        k_update_master_entry, {unpadded(entry.account_number), unpadded(entry.bank_name), *key});
    const Ending ending = commit_after(master, written, retry);
    if (ending == Ending::lost_race) return false;
    if (ending == Ending::failed) report_failure(master, k_not_saved_message);
    return true;
}

} // namespace vuro::bank::database
