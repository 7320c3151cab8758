#include "bank/database/database_entries.hpp"

#include "bank/database/database_files.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/server_settings.hpp"
#include "records/codec.hpp"
#include "records/windows_1252.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>

namespace vuro::bank::database {

namespace {

// The statements, with their parameter markers in the order bound. Text goes in at the
// item's full width; the host's other programs store it padded as well, and rows written
// without the padding exist too, so text is compared without trailing blanks on both sides.
constexpr sql::Sql k_select_row_key{
    "SELECT ENDORSETBLKEY FROM ENDORSETBL WHERE RTRIM(COMMID) = RTRIM(?) AND "
    "RTRIM(FRONTENDRMSG) = RTRIM(?)"};
constexpr sql::Sql k_select_store_id_holder{
    "SELECT ENDORSETBLKEY FROM ENDORSETBL WHERE RTRIM(STOREID) = RTRIM(?)"};
constexpr sql::Sql k_select_store_id{
    "SELECT STOREID FROM ENDORSETBL WHERE RTRIM(COMMID) = RTRIM(?) AND "
    "RTRIM(FRONTENDRMSG) = RTRIM(?)"};
constexpr sql::Sql k_update_store_id{"UPDATE ENDORSETBL SET STOREID= ? WHERE ENDORSETBLKEY= ?"};
constexpr sql::Sql k_insert_row{
    "INSERT INTO ENDORSETBL (COMMID, COMMNAME, STOREID, FRONTENDRMSG, BACKENDRMSG, PRINTDATE) "
    "VALUES (? , ? , ? , ? , ? , ? )"};
constexpr sql::Sql k_delete_row{"DELETE FROM ENDORSETBL WHERE ENDORSETBLKEY= ?"};
constexpr sql::Sql k_select_master_entry{
    "SELECT TBLKEY, FICOMMBANKACCT, FICOMMBANKNAME FROM MSTBANKTBL WHERE RTRIM(FICOMMID) = "
    "RTRIM(?) AND FICOMMBANKID = ?"};
constexpr sql::Sql k_update_master_entry{
    "UPDATE MSTBANKTBL SET FICOMMBANKACCT= ? , FICOMMBANKNAME= ? WHERE TBLKEY= ?"};

constexpr std::size_t k_community_width = 3;
constexpr std::size_t k_community_name_width = 30;
constexpr std::size_t k_bank_code_width = 2;
// Wider than the 30 characters of the record's bank name, so a longer name in the master entry
// keeps its tail in the comparison and counts as different.
constexpr std::size_t k_bank_text_width = 40;
constexpr std::size_t k_account_number_width = 20;
// Exactly fits the label of a new row: 2 characters of bank code, 3 for " - " and 30 of bank name.
constexpr std::size_t k_label_width = 35;
constexpr std::size_t k_bank_name_width = 30;

// A text parameter: the item at its full width, its Windows-1252 bytes as the UTF-8 that
// every reader of the databases takes.
std::string bound_text(std::string_view item, std::size_t width) {
    return records::utf8_from_1252(frame::fixed_text(item, width));
}

std::string_view column_text(const sql::Row& row, std::size_t column) {
    return row.size() > column && row[column] ? std::string_view(*row[column]) : std::string_view{};
}

// A fetched text column as an item of the record's width: Windows-1252 bytes, padded or cut
// a whole character at a time (NULL is blanks); nullopt when a character has no byte there.
std::optional<std::string> item_text(const sql::Row& row, std::size_t column, std::size_t width) {
    std::optional<std::string> bytes = records::windows_1252_from_utf8(column_text(row, column));
    if (!bytes)
        return std::nullopt;
    return frame::fixed_text(*bytes, width);
}

// Whether a fetched text column holds the item, trailing blanks aside; compared as UTF-8,
// so a value that no record could hold differs.
bool holds_item(const sql::Row& row, std::size_t column, std::string_view item, std::size_t width) {
    return records::trimmed(column_text(row, column)) == records::trimmed(bound_text(item, width));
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
    if (read.data_size > 1)
        password.assign(read.data.data(),
                        std::min<std::size_t>(read.data_size - 1, read.data.size()));
    std::fill(read.data.begin(), read.data.end(), '\0');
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
    const sql::Result result = write.failed() ? write : connection.commit();
    if (result.ok())
        return Ending::committed;
    if (retry == Retry::no || !result.busy())
        return Ending::failed;
    connection.rollback();
    return Ending::lost_race;
}

// Runs a procedure's transaction, `attempt(retry)`, until it does not lose the race, up to
// k_race_attempts times; the last run reports a lost race as a failure.
constexpr int k_race_attempts = 3;

template <class Attempt> auto until_race_won(Attempt attempt) {
    for (int run = 1; run < k_race_attempts; ++run)
        if (auto outcome = attempt(Retry::allowed))
            return outcome;
    return attempt(Retry::no);
}

} // namespace

bool DatabaseEntries::connect(sql::Connection& connection, std::string_view database) {
    frame::get_data_path(*m_frame);
    DatabaseFile file = locate_database(m_frame->data_path, database);
    if (!file.path) {
        if (!file.reason.empty())
            std::cerr << "sumbro: " << database << " is not reached: " << file.reason << '\n';
        return false;
    }
    std::string password = database_password(*m_frame);
    // The SQLite driver reads no braces: it splits the connection text at every ";" and keeps
    // braces in the value, so no quoting carries these characters. The line names the
    // setting, never its value.
    if (!sql::plain_attribute_value(password)) {
        sql::wipe_secret(password);
        std::cerr << "sumbro: " << database << " is not reached: the setting \""
                  << k_password_setting << "\" " << k_not_carried << '\n';
        return false;
    }
    sql::Result result = connection.connect({{"DSN", k_data_source},
                                             {"Database", *file.path},
                                             {"NoCreat", "1"},
                                             {"Timeout", k_lock_timeout_ms}},
                                            k_database_user, password);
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
    const std::string community = bound_text(key.community_code, k_community_width);
    const std::string bank_code = bound_text(key.bank_code, k_bank_code_width);
    sql::Row row;
    sql::Result result = m_check.execute(k_select_store_id, {community, bank_code}, &row);
    std::optional<std::string> store_id =
        result.ok() ? item_text(row, 0, k_store_id_width) : std::string(k_store_id_width, ' ');
    if (result.failed() || !store_id) {
        clear_store_id_on_file();
        report_failure(m_check, k_not_read_message);
        return;
    }
    m_check.rollback();
    m_store_id_on_file = std::move(*store_id);
}

Uniqueness DatabaseEntries::check_store_id_unique(std::string_view store_id) {
    sql::Result result =
        m_check.execute(k_select_store_id_holder, {bound_text(store_id, k_store_id_width)});
    if (result.failed()) {
        report_failure(m_check, k_not_saved_message);
        return Uniqueness::failed;
    }
    m_check.rollback();
    if (result.no_row())
        return Uniqueness::unique;
    m_frame->message_text = frame::fixed_text(k_not_unique_message, frame::k_message_width);
    frame::show_message(*m_frame);
    return Uniqueness::taken;
}

Change DatabaseEntries::save_store_id(const StoreIdRow& entry) {
    if (records::is_blank(entry.store_id))
        return remove_store_id(entry.key);
    return *until_race_won([&](Retry retry) { return try_save_store_id(entry, retry); });
}

std::optional<Change> DatabaseEntries::try_save_store_id(const StoreIdRow& entry, Retry retry) {
    const std::string store_id = bound_text(entry.store_id, k_store_id_width);
    const std::string community = bound_text(entry.key.community_code, k_community_width);
    const std::string bank_code = bound_text(entry.key.bank_code, k_bank_code_width);

    sql::Row own;
    sql::Row holder;
    sql::Result found = m_check.execute(k_select_row_key, {community, bank_code}, &own);
    std::optional<std::int64_t> own_key = row_key(own);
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
    if (held.ok() && !(found.ok() && row_key(holder) == own_key)) {
        report_failure(m_check, k_not_unique_message);
        return Change::not_unique;
    }

    sql::Result written;
    if (found.ok()) {
        written = m_check.execute(k_update_store_id, {store_id, *own_key});
    } else {
        // DB_BANK_TEXT: blanks, its first 35 characters the bank code, " - " and the name.
        const std::string label =
            frame::fixed_text(frame::fixed_text(entry.key.bank_code, k_bank_code_width) + " - " +
                                  frame::fixed_text(entry.bank_name, k_bank_name_width),
                              k_label_width);
        const std::string community_name = bound_text(entry.community_name, k_community_name_width);
        const std::string bank_text = bound_text(label, k_bank_text_width);
        written = m_check.execute(k_insert_row, {community, community_name, store_id, bank_code,
                                                 bank_text, std::int64_t{0}});
    }
    const Ending ending = written.no_row() ? Ending::failed : commit_after(m_check, written, retry);
    if (ending == Ending::lost_race)
        return std::nullopt;
    if (ending == Ending::failed) {
        report_failure(m_check, k_not_saved_message);
        return Change::failed;
    }
    m_store_id_on_file = frame::fixed_text(entry.store_id, k_store_id_width);
    return Change::committed;
}

Change DatabaseEntries::remove_store_id(const BankKey& key) {
    return *until_race_won([&](Retry retry) { return try_remove_store_id(key, retry); });
}

std::optional<Change> DatabaseEntries::try_remove_store_id(const BankKey& key, Retry retry) {
    const std::string community = bound_text(key.community_code, k_community_width);
    const std::string bank_code = bound_text(key.bank_code, k_bank_code_width);
    sql::Row own;
    sql::Result found = m_check.execute(k_select_row_key, {community, bank_code}, &own);
    std::optional<std::int64_t> own_key = row_key(own);
    if (found.failed() || (found.ok() && !own_key)) {
        report_failure(m_check, k_not_saved_message);
        return Change::failed;
    }
    if (found.ok()) {
        sql::Result deleted = m_check.execute(k_delete_row, {*own_key});
        const Ending ending = commit_after(m_check, deleted, retry);
        if (ending == Ending::lost_race)
            return std::nullopt;
        if (ending == Ending::failed) {
            report_failure(m_check, k_not_saved_message);
            return Change::failed;
        }
    }
    m_check.rollback();
    clear_store_id_on_file();
    return Change::committed;
}

void DatabaseEntries::update_master_bank_entry(const MasterEntry& entry) {
    const bool check_was_connected = check_connected();
    std::optional<std::int64_t> bank_id = whole_number(records::trimmed(entry.key.bank_code));
    sql::Connection master;
    if (bank_id && connect(master, k_master_database))
        until_race_won(
            [&](Retry retry) { return try_update_master_entry(master, entry, *bank_id, retry); });
    master.disconnect();
    if (!check_was_connected)
        connect_check_database();
}

bool DatabaseEntries::try_update_master_entry(sql::Connection& master, const MasterEntry& entry,
                                              std::int64_t bank_id, Retry retry) {
    sql::Row row;
    sql::Result found =
        master.execute(k_select_master_entry,
                       {bound_text(entry.key.community_code, k_community_width), bank_id}, &row);
    std::optional<std::int64_t> key = row_key(row);
    if (found.failed() || (found.ok() && !key)) {
        report_failure(master, k_not_saved_message);
        return true;
    }
    const bool differs =
        found.ok() && !(holds_item(row, 1, entry.account_number, k_account_number_width) &&
                        holds_item(row, 2, entry.bank_name, k_bank_text_width));
    if (!differs) {
        master.rollback();
        return true;
    }
    const std::string account_number = bound_text(entry.account_number, k_account_number_width);
    const std::string bank_name = bound_text(entry.bank_name, k_bank_name_width);
    sql::Result written = master.execute(k_update_master_entry, {account_number, bank_name, *key});
    const Ending ending = commit_after(master, written, retry);
    if (ending == Ending::lost_race)
        return false;
    if (ending == Ending::failed)
        report_failure(master, k_not_saved_message);
    return true;
}

} // namespace vuro::bank::database
