// The working data of one run of the bank set-up: the frame, the community's data files with
// their record areas, and the items that the procedures share. One object per run.
#pragma once

#include "bank/database/database_entries.hpp"
#include "bank/files/data_file.hpp"
#include "bank/list/bank_list_row.hpp"
#include "frame/frame.hpp"
#include "records/codec.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vuro::bank {

enum class EditMode : char { add = 'A', change = 'C', deleting = 'D' };

// The first file whose set-up failed and the status it gave.
struct SetupFailure {
    std::string_view file_id;
    files::FileStatus status;
};

struct BankContext {
    explicit BankContext(frame::Frame& run_frame);

    frame::Frame& frame;

    DataFile compfi, coafil, gltrxs, hdxact, cshact, cshkrn, cshcid;

    // The account as read for editing, as the window showed it (with the values the program
    // sets itself) and as the user edits it (CSHACT records).
    std::string bank_record_as_read;
    std::string bank_record_as_shown;
    std::string edited_bank_record;
    EditMode edit_mode = EditMode::add;
    std::string selected_bank_code = "  ";

    bool no_bank = true;                       // CSHACT.DAT holds no bank account
    std::optional<SetupFailure> setup_failure; // the data files did not all open
    bool end_of_run = false;                   // the main loop ends
    bool browse_from_main_window = false;      // the bank list was opened by the account window
    // The check database's connection with CHECK_DB_CONNECTED and STORE_ID_ON_FILE.
    database::DatabaseEntries database;
    // The code of the default bank account, by the rule applied to HDXACT's record 1.
    std::string default_bank_code = "  ";

    // The account the G/L account browse control pre-selects: the one last chosen or saved.
    std::string default_account = "00000 000";

    // The browse window's rows (BANK_LIST_ROW x 100).
    std::string bank_list = std::string(list_row::k_table_length, '\0');

    // Fields of the host parameter block.
    std::string_view host_field(const records::Field& field) const {
        return records::get_text({frame.block.data(), frame.block.size()}, field);
    }
    bool access_denied() const;
    bool sub_accounts() const;
};

} // namespace vuro::bank
