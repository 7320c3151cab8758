// The bank account's entries in the host's two desktop databases: the store identifier of a
// community's bank account in the check database (table ENDORSETBL, connected for the whole
// run) and the account number and bank name of the master database's entry (table
// MSTBANKTBL, connected only for its update).
//
// Each procedure's statements form one short transaction, ended by a commit or a rollback
// before it returns, so no lock is held while a window waits on the user. A database that
// cannot be connected is skipped silently; a statement that fails after a connect is rolled
// back and reported in a message box. STORE_ID_ON_FILE changes only with a committed change.
//
// Text goes in at its item's full width, as the UTF-8 of its Windows-1252 bytes, and is
// compared without trailing blanks, so rows written padded or unpadded are found alike; text
// read back that Windows-1252 cannot hold is refused with a message.
#pragma once

#include "frame/frame.hpp"
#include "platform/sql/connection.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vuro::bank::database {

inline constexpr std::size_t k_store_id_width = 9;
inline constexpr std::string_view k_not_unique_message{"Error: The Store ID is not Unique!"};
inline constexpr std::string_view k_not_saved_message{
    "Error: The database entry could not be saved!"};
inline constexpr std::string_view k_not_read_message{
    "Error: The database entry could not be read!"};

// A community's bank account: COMMUNITY_CODE (3) and BANK_CODE (2).
struct BankKey {
    std::string_view community_code;
    std::string_view bank_code;
};

// What a new check-database row is made of beside the key and the store id.
struct StoreIdRow {
    BankKey key;
    std::string_view community_name; // COMMUNITY_NAME of the community record (30)
    std::string_view bank_name;      // BANK_NAME of the bank account as stored (30)
    std::string_view store_id;       // the window's store id (9)
};

// The master entry's values: the bank account as stored.
struct MasterEntry {
    BankKey key;
    std::string_view account_number; // BANK_ACCOUNT_NUMBER (20)
    std::string_view bank_name;      // BANK_NAME (30)
};

enum class Uniqueness : std::uint8_t { unique, taken, failed };
enum class Change : std::uint8_t { committed, not_unique, failed };
// Whether a transaction that lost the race for the write lock may run again.
enum class Retry : std::uint8_t { allowed, no };

class DatabaseEntries {
  public:
    explicit DatabaseEntries(frame::Frame& frame) : m_frame(&frame) {}

    // CHECK_DB_CONNECTED: "1" connected, "0" after a failed connect or a disconnect, blank
    // before the first connect.
    char check_db_connected() const { return m_check_db_connected; }
    bool check_connected() const { return m_check_db_connected == '1'; }
    // STORE_ID_ON_FILE: the store id of the bank account as the check database holds it.
    const std::string& store_id_on_file() const { return m_store_id_on_file; }
    void clear_store_id_on_file() { m_store_id_on_file.assign(k_store_id_width, ' '); }

    void connect_check_database();
    void disconnect_database();

    // STORE_ID_ON_FILE := the row's STOREID, blanks when there is no row.
    void read_store_id(const BankKey& key);
    // Whether any row holds the store id; "taken" shows the not-unique message.
    Uniqueness check_store_id_unique(std::string_view store_id);
    // Updates the STOREID of the key's row, or inserts the row; a blank store id removes the
    // row instead. Refuses, with the not-unique message, a store id that another row holds.
    Change save_store_id(const StoreIdRow& row);
    // Deletes the key's row.
    Change remove_store_id(const BankKey& key);
    // Copies account number and bank name into the master entry when they differ; a missing
    // entry stays missing. The check connection stays as it was, and is tried again
    // afterwards when it was not connected.
    void update_master_bank_entry(const MasterEntry& entry);

  private:
    bool connect(sql::Connection& connection, std::string_view database);
    // Rolls back and shows the message.
    void report_failure(sql::Connection& connection, std::string_view message);
    // One run of a procedure's transaction; nullopt (or false) when it lost the race for
    // the write lock and was rolled back without a message.
    std::optional<Change> try_save_store_id(const StoreIdRow& row, Retry retry);
    std::optional<Change> try_remove_store_id(const BankKey& key, Retry retry);
    bool try_update_master_entry(sql::Connection& master, const MasterEntry& entry,
                                 std::int64_t bank_id, Retry retry);

    frame::Frame* m_frame;
    sql::Connection m_check;
    char m_check_db_connected = ' ';
    std::string m_store_id_on_file = std::string(k_store_id_width, ' ');
};

} // namespace vuro::bank::database
