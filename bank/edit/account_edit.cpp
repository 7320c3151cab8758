#include "bank/edit/account_edit.hpp"

#include "bank/edit/account_choices.hpp"
#include "bank/edit/record_checks.hpp"
#include "bank/files/bank_accounts.hpp"
#include "bank/files/bank_files.hpp"
#include "bank/files/host_accounts.hpp"
#include "frame/file_errors.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/paths.hpp"
#include "frame/processes.hpp"
#include "frame/server_settings.hpp"
#include "platform/runtime/file_exist.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace {

namespace ca = records::cshact;
namespace bp = bank_panel;
namespace hb = frame::host_block;

constexpr std::string_view k_signature_utility{"UTILOBJ\\SIGACTIV.EXE"};
// The installation folder, a separator and the utility's name.
constexpr std::size_t k_utility_name_width =
    frame::k_install_folder_width + 1 + k_signature_utility.size();

// The window fields that follow the record area, with the record field behind each.
struct PanelField {
    records::Field panel;
    records::Field record;
};
// One table drives the copying in both directions, so a field added here is both shown and taken
// back. The sub-account, the description and the store id are not in it, because the functions
// below handle them separately.
constexpr PanelField k_record_fields[] = {
    {bp::bank_code, ca::bank_code},
    {bp::bank_name, ca::bank_name},
    {bp::bank_text_1, ca::bank_text_1},
    {bp::bank_text_2, ca::bank_text_2},
    {bp::bank_text_3, ca::bank_text_3},
    {bp::bank_account_number, ca::bank_account_number},
    {bp::aba_number, ca::aba_number},
    {bp::last_check_used, ca::last_check_used},
    {bp::gl_main, {"GL_MAIN", ca::gl_account.offset, 5}},
};
// Lies inside the G/L account, so writing it changes the account in place: "12345000" with
// sub-account "678" becomes "12345678".
constexpr records::Field k_sub_account{"GL_SUB", ca::gl_account.offset + 5, 3};

std::string_view gl_main_of(std::string_view record) {
    return records::get_text(record, ca::gl_account).substr(0, 5);
}

// The community's account of a record, as the check and master databases know it.
database::BankKey bank_key(const BankContext& ctx, std::string_view record) {
    // The bank code in the key is a view into `record`, so that record must outlive the key and
    // stay unchanged while it is used.
    return {ctx.host_field(hb::community_code), records::get_text(record, ca::bank_code)};
}

// Padding does not count: "123" from the database's nine-character item equals "123" from the
// window.
bool same_store_id(std::string_view a, std::string_view b) {
    return records::trimmed(a) == records::trimmed(b);
}

void show_store_id_fields(AccountWindow& window) {
    window.set_state(bp::k_store_id_caption_state, 'y');
    window.set_state(bp::k_store_id_state, 'i');
}

// Empties the flag and the store id as well as hiding them. check_store_id_box only hides them, so
// there the typed text survives.
void hide_store_id(AccountWindow& window) {
    window.put(bp::store_id_flag, "N");
    window.put(bp::store_id, "");
    window.set_state(bp::k_store_id_state, 'h');
    window.set_state(bp::k_store_id_caption_state, 'h');
}

// The description of the chart account now in the chart's key, first 25 characters.
void show_description(BankContext& ctx, AccountWindow& window) {
    window.put(bp::description,
               records::get_text(ctx.coafil.record, records::coafil::account_description)
                   .substr(0, bp::description.width));
}

void clear_account_choice(BankContext& ctx, AccountWindow& window) {
    // The chart record is blanked along with the window, so show_description cannot bring the old
    // text back from it.
    records::put_text(ctx.coafil.record, records::coafil::account_description, "");
    window.put(bp::sub_account, "");
    window.put(bp::description, "");
}

// Reads the chart account of the edited copy's G/L account; "Account not on file" when it
// is not there, and the cursor back on the field that was left.
bool read_edited_gl_account(BankContext& ctx, AccountWindow& window, int field_left) {
    records::put_text(ctx.coafil.record, records::coafil::gl_account,
                      records::get_text(ctx.edited_bank_record, ca::gl_account));
    if (read_gl_account(ctx))
        return true;
    frame::show_account_not_on_file(ctx.frame);
    window.next_field = field_left;
    return false;
}

// Takes the record area into the edited copy; false (and no description) while no main
// account is entered.
bool edit_gl_account(BankContext& ctx, AccountWindow& window) {
    // Each check starts from the record area as it is now; changes made to the copy reach the
    // record area only when the caller assigns it back.
    ctx.edited_bank_record = ctx.cshact.record;
    if (gl_main_of(ctx.edited_bank_record) != "00000")
        return true;
    window.put(bp::description, "");
    return false;
}

// The window's fields that come from the account's own record: the store-id box from its
// flag, the sub-account and the description from the chart.
void show_account(BankContext& ctx, AccountWindow& window) {
    const bool store_id = records::get_text(ctx.edited_bank_record, ca::store_id_flag) == "Y";
    // A flag of "Y" is not enough: without the check database there is no store id to show, so the
    // box is hidden although the account's own flag is still set.
    if (store_id && ctx.database.check_connected()) {
        window.put(bp::store_id_flag, "Y");
        show_store_id_fields(window);
        window.put(bp::store_id, ctx.database.store_id_on_file());
    } else {
        hide_store_id(window);
    }
    records::put_text(ctx.coafil.record, records::coafil::gl_account,
                      records::get_text(ctx.cshact.record, ca::gl_account));
    // An account missing from the chart is shown as text here, without the message box that the
    // field checks use, because the user has not entered anything yet.
    if (read_gl_account(ctx)) {
        window.put(bp::sub_account, records::get_text(ctx.edited_bank_record, k_sub_account));
        show_description(ctx, window);
    } else {
        window.put(bp::sub_account, "");
        window.put(bp::description, "Account undefined");
    }
}

// The prepaid-assessments account as the edited G/L account: its message, and the cursor
// back on the G/L account.
bool refuse_prepaid_account(BankContext& ctx, AccountWindow& window) {
    if (!check_prepaid_account(ctx, records::get_text(ctx.edited_bank_record, ca::gl_account)))
        return false;
    window.next_field = bp::k_gl_account_field;
    return true;
}

// The bank code open for input, the cursor on it.
void open_bank_code(AccountWindow& window) {
    window.set_state(bp::k_bank_code_state, 'i');
    window.next_field = bp::k_bank_code_field;
}

// Runs a database step that follows the account's own save or delete: a failure box of the
// step says on its second line what became of the account itself.
template <class Step>
void after_stored(BankContext& ctx, std::string_view account_note, Step&& step) {
    ctx.frame.message_text_2 = frame::fixed_text(account_note, frame::k_message_width);
    step();
    ctx.frame.message_text_2.assign(frame::k_message_width, ' ');
}
constexpr std::string_view k_account_saved{"The bank account itself was saved."};
constexpr std::string_view k_account_deleted{"The bank account itself was deleted."};

// F4 in the G/L account fields opens the account chooser in place of the field's check.
bool pick_on_f4(BankContext& ctx, AccountWindow& window) {
    if (window.key != panels::k_key_f4)
        return false;
    // The key is used up here, so that it does not open the chooser a second time.
    window.key = 0;
    pick_gl_account(ctx, window);
    return true;
}

} // namespace

void fill_bank_window(BankContext& ctx, AccountWindow& window) {
    if (!ctx.frame.signature_setup_on)
        window.set_state(bp::k_signature_button_state, 'h');
    if (!ctx.database.check_connected())
        window.set_state(bp::k_store_id_box_state, 'h');
    window.set_state(bp::k_store_id_state, 'h');
    window.set_state(bp::k_store_id_caption_state, 'h');
    if (ctx.edit_mode == EditMode::change) {
        records::put_text(ctx.cshact.record, ca::bank_code, ctx.selected_bank_code);
        check_bank_code_field(ctx, window);
        if (ctx.edit_mode == EditMode::change)
            window.next_field = bp::k_bank_name_field; // the code is protected
    } else {
        new_bank_record(ctx, window);
        records::put_text(ctx.edited_bank_record, ca::bank_code, ctx.selected_bank_code);
        window.put(bp::bank_code, ctx.selected_bank_code);
        window.next_field = bp::k_bank_name_field;
        window.set_state(bp::k_bank_code_state, 'g');
        ctx.cshact.record = ctx.edited_bank_record;
        if (ctx.no_bank)
            records::put_text(ctx.cshact.record, ca::bank_name, k_bank_name_placeholder);
    }
    if (!ctx.sub_accounts()) {
        window.set_state(bp::k_dash_state, 'h');
        window.set_state(bp::k_sub_account_state, 'h');
    }
}

void record_to_bank_panel(BankContext& ctx, AccountWindow& window) {
    for (const PanelField& f : k_record_fields)
        window.put(f.panel, records::get_text(ctx.cshact.record, f.record));
}

// The field checks take the bank code and the main account from the record area and not from the
// window, so typed values reach them through this copy.
void bank_panel_to_record(BankContext& ctx, AccountWindow& window) {
    for (const PanelField& f : k_record_fields)
        records::put_text(ctx.cshact.record, f.record, window.field(f.panel));
}

// Fields not listed have no check of their own and leave the window as it is.
void bank_field_exit(BankContext& ctx, AccountWindow& window, int field_left) {
    switch (field_left) {
    case bp::k_bank_code_field:
        return check_bank_code_field(ctx, window);
    case bp::k_gl_account_field:
        return check_gl_account_field(ctx, window);
    case bp::k_sub_account_field:
        return check_sub_account_field(ctx, window);
    case bp::k_store_id_box_field:
        return check_store_id_box(ctx, window);
    default:
        return;
    }
}

void check_bank_code_field(BankContext& ctx, AccountWindow& window) {
    ctx.edited_bank_record = ctx.cshact.record;
    const std::string code(records::get_text(ctx.cshact.record, ca::bank_code));
    if (!is_bank_code(code)) {
        open_bank_code(window);
        return;
    }
    const bool adding = ctx.edit_mode == EditMode::add;
    const files::FileStatus read = read_bank_for_edit(ctx);
    if (read.first() == '2') {
        if (adding) {
            // The code of an account being added is not on file: what was typed stays.
            ctx.edited_bank_record = ctx.cshact.record;
            return;
        }
        // An account no longer (or never) on file: a new one under that code.
        new_bank_record(ctx, window);
        records::put_text(ctx.cshact.record, ca::bank_code, code);
        ctx.edited_bank_record = ctx.cshact.record;
        window.put(bp::bank_code, code);
        window.next_field = bp::k_bank_code_field;
        return;
    }
    if (read != files::status::ok) {
        frame::show_file_error(ctx.frame, ctx.cshact.id(), read);
        return;
    }
    if (code == ctx.default_bank_code)
        records::put_text(ctx.edited_bank_record, ca::store_id_flag, "Y");
    const bool connected = ctx.database.check_connected();
    if (connected) {
        ctx.database.read_store_id(bank_key(ctx, ctx.edited_bank_record));
        if (!records::is_blank(ctx.database.store_id_on_file()))
            records::put_text(ctx.edited_bank_record, ca::store_id_flag, "Y");
    }
    // The flag as the program sets it (and, connected, as the box shows it) is what the user
    // saw: only a change of the box is the user's.
    const bool flagged = records::get_text(ctx.edited_bank_record, ca::store_id_flag) == "Y";
    if (flagged || connected)
        records::put_text(ctx.bank_record_as_shown, ca::store_id_flag, flagged ? "Y" : "N");
    window.set_state(bp::k_bank_code_state, 'g');
    show_account(ctx, window);
    ctx.cshact.record = ctx.edited_bank_record;
}

void check_store_id_box(BankContext& ctx, AccountWindow& window) {
    if (records::get_text(ctx.cshact.record, ca::bank_code) == ctx.default_bank_code)
        window.put(bp::store_id_flag, "Y");
    if (window.field(bp::store_id_flag) == "Y") {
        show_store_id_fields(window);
        // Tab goes on to the id, which was hidden when the key was pressed.
        if (window.key == panels::k_key_tab)
            window.next_field = bp::k_store_id_field;
    } else {
        window.set_state(bp::k_store_id_state, 'h');
        window.set_state(bp::k_store_id_caption_state, 'h');
    }
}

void check_gl_account_field(BankContext& ctx, AccountWindow& window) {
    if (pick_on_f4(ctx, window) || !edit_gl_account(ctx, window))
        return;
    // Without sub-accounts the hidden field is ignored and the account is read with "000".
    const std::string_view sub = ctx.sub_accounts() ? window.field(bp::sub_account) : "000";
    const bool complete = records::is_digits(sub);
    if (complete)
        records::put_text(ctx.edited_bank_record, k_sub_account, sub);
    // The prepaid test takes the main account alone, so it needs no sub-account.
    if ((complete && !read_edited_gl_account(ctx, window, bp::k_gl_account_field)) ||
        refuse_prepaid_account(ctx, window)) {
        clear_account_choice(ctx, window);
        records::put_digits(ctx.edited_bank_record, ca::gl_account, 0);
    } else if (complete) {
        show_description(ctx, window);
    }
    ctx.cshact.record = ctx.edited_bank_record;
}

void check_sub_account_field(BankContext& ctx, AccountWindow& window) {
    if (pick_on_f4(ctx, window) || !edit_gl_account(ctx, window))
        return;
    const std::string sub(window.field(bp::sub_account));
    if (!records::is_digits(sub)) {
        clear_account_choice(ctx, window);
        records::put_text(ctx.edited_bank_record, k_sub_account, "000");
        return;
    }
    records::put_text(ctx.edited_bank_record, k_sub_account, sub);
    if (!read_edited_gl_account(ctx, window, bp::k_sub_account_field)) {
        clear_account_choice(ctx, window);
        records::put_text(ctx.edited_bank_record, k_sub_account, "000");
    } else if (refuse_prepaid_account(ctx, window)) {
        clear_account_choice(ctx, window);
        records::put_digits(ctx.edited_bank_record, ca::gl_account, 0);
    } else {
        show_description(ctx, window);
    }
    ctx.cshact.record = ctx.edited_bank_record;
}

void new_bank_record(BankContext& ctx, AccountWindow& window) {
    // Text fields start as blanks, but the digit fields need zeros. The main account is thereby
    // "00000", which edit_gl_account takes as not entered.
    std::string record(ca::k_length, ' ');
    for (const records::Field& digits :
         {ca::gl_account, ca::filler_10, ca::filler_21, ca::last_check_used, ca::filler_187})
        records::put_digits(record, digits, 0);
    records::put_text(record, ca::bank_code, "00");
    ctx.cshact.record = record;
    ctx.edited_bank_record = record;
    // Reads the record area, so it has to follow the assignment above; otherwise the window would
    // show the previous account.
    record_to_bank_panel(ctx, window);
    clear_account_choice(ctx, window);
    hide_store_id(window);
    window.set_state(bp::k_bank_code_state, 'i');
    // From here on a save writes a new record, and the delete button just closes the window.
    ctx.edit_mode = EditMode::add;
}

void save_bank_account(BankContext& ctx, AccountWindow& window) {
    // +194 is the program's own mark, set by every save: no change of the user's.
    for (std::string* record :
         {&ctx.cshact.record, &ctx.edited_bank_record, &ctx.bank_record_as_shown})
        records::put_text(*record, ca::filler_194, "N");
    const RecordCheckResult checked = check_bank_record(ctx);
    if (checked.result == RecordCheck::incomplete)
        frame::show_required_entries_message(ctx.frame);
    if (checked.result != RecordCheck::complete) {
        if (checked.field == bp::k_bank_code_field)
            open_bank_code(window);
        window.next_field = checked.field;
        return;
    }
    if (ctx.access_denied()) {
        frame::show_access_right_message(ctx.frame);
        return;
    }
    database::DatabaseEntries& entries = ctx.database;
    const bool connected = entries.check_connected();
    const std::string store_id(window.field(bp::store_id));
    const bool ticked = window.field(bp::store_id_flag) == "Y";
    if (connected && ticked && !records::is_blank(store_id) &&
        !same_store_id(store_id, entries.store_id_on_file()) &&
        entries.check_store_id_unique(store_id) != database::Uniqueness::unique) {
        window.next_field = bp::k_store_id_field;
        return;
    }
    // While the check database is not connected the store-id flag stays as stored.
    if (connected) {
        records::put_text(ctx.cshact.record, ca::store_id_flag, ticked ? "Y" : "N");
        records::put_text(ctx.edited_bank_record, ca::store_id_flag, ticked ? "Y" : "N");
    }
    const SaveResult saved =
        ctx.edit_mode == EditMode::add ? write_bank_record(ctx) : rewrite_bank_record(ctx);
    if (saved != SaveResult::stored) {
        if (ctx.edit_mode == EditMode::change)
            show_account(ctx, window); // the account as stored now
        else
            open_bank_code(window); // the code was taken meanwhile: another one may be typed
        return;
    }
    // The databases follow the account as stored, after the merge.
    const std::string& stored = ctx.cshact.record;
    after_stored(ctx, k_account_saved, [&] {
        if (!connected)
            return;
        if (records::get_text(stored, ca::store_id_flag) != "Y")
            entries.remove_store_id(bank_key(ctx, stored));
        else if (!same_store_id(store_id, entries.store_id_on_file()))
            entries.save_store_id(
                {bank_key(ctx, stored),
                 records::get_text(ctx.compfi.record, records::compfi::community_name),
                 records::get_text(stored, ca::bank_name), store_id});
    });
    after_stored(ctx, k_account_saved, [&] {
        entries.update_master_bank_entry({bank_key(ctx, stored),
                                          records::get_text(stored, ca::bank_account_number),
                                          records::get_text(stored, ca::bank_name)});
    });
    window.close = true;
}

void delete_bank_account(BankContext& ctx, AccountWindow& window) {
    if (ctx.access_denied()) {
        frame::show_access_right_message(ctx.frame);
        return;
    }
    if (ctx.edit_mode == EditMode::add) {
        window.close = true;
        return;
    }
    if (!confirm_delete(ctx))
        return;
    ctx.edit_mode = EditMode::deleting;
    ctx.edited_bank_record = ctx.cshact.record;
    if (delete_bank_record(ctx) == SaveResult::stored) {
        // The code's store id is given back with the account.
        if (ctx.database.check_connected())
            after_stored(ctx, k_account_deleted, [&] {
                ctx.database.remove_store_id(bank_key(ctx, ctx.edited_bank_record));
            });
        window.close = true;
    } else
        ctx.edit_mode = EditMode::change;
}

void start_signature_utility(BankContext& ctx, AccountWindow& window) {
    frame::get_install_path(ctx.frame);
    // Gives nothing when the folder and the utility's name together do not fit 50 characters.
    const std::optional<std::string> utility =
        frame::join_path(ctx.frame.install_folder, {k_signature_utility}, k_utility_name_width);
    // A file of size 0 is treated like a missing one, so it is not started.
    if (utility && runtime::check_file_exist(*utility).details.size > 0) {
        frame::put_item(ctx.frame.process.command, *utility);
        frame::start_process(ctx.frame);
        return;
    }
    // The flag outlasts this window: fill_bank_window hides the button by it the next time a
    // window is filled.
    ctx.frame.signature_setup_on = false;
    window.set_state(bp::k_signature_button_state, 'h');
    // Nothing is started on this path; the command only supplies the path for the message, pieced
    // together by hand when join_path gave none.
    frame::put_item(ctx.frame.process.command,
                    utility.value_or(std::string(ctx.frame.install_folder.value()) +
                                     std::string(k_signature_utility)));
    // The fixed words take 26 characters, so with at most 54 of the path the message stays within
    // 80.
    frame::put_item(ctx.frame.message_text,
                    "Error on creating process " + ctx.frame.process.command.substr(0, 54));
    frame::show_message(ctx.frame);
}

} // namespace vuro::bank
