/*
 * Takes one G/L account from the add-account window into the chart file and its browse copy. The
 * window calls start() once, then surrounds each converse with fields_to_panel() and
 * panel_to_fields(). The main account and description are worked on in the shared chart record
 * area, while the sub-account and the four choice texts are taken from the panel. Field exits look
 * the number up and either show the stored choices or propose new ones. save() checks the entries
 * and stores them, turning the texts into codes only at that point.
 */
#include "bank/chart/add_account.hpp"

#include "bank/chart/account_texts.hpp"
#include "bank/chart/browse_file.hpp"
#include "frame/file_errors.hpp"
#include "frame/messages.hpp"
#include "frame/record_locks.hpp"
#include "records/codec.hpp"
#include "records/layouts/coafil.hpp"

namespace vuro::bank::chart {

namespace ca = records::coafil;
namespace st = files::status;

namespace {

constexpr std::string_view k_chart_id{"COAFIL"};
constexpr std::size_t k_main_width = 5;
// The stored number has no separator: "60100-001" on the window is "60100001" in the record, with
// the sub-account in the three characters after the main account.
constexpr std::size_t k_sub_offset = ca::gl_account.offset + k_main_width;
constexpr std::size_t k_sub_width = 3;

// The panel pads its texts with spaces, so the padding is trimmed before the comparison: "Asset"
// followed by five spaces matches "Asset". Case must agree.
bool is_one_of(std::string_view text, std::initializer_list<std::string_view> texts) {
    const std::string_view shown = records::trimmed(text);
    for (std::string_view t : texts)
        if (shown == t)
            return true;
    return false;
}

// A chart operation that did not store: a status the file's check does not let pass ends the
// run; a lock gives the in-use message; anything else the file-error box, and the run goes on.
void report_not_stored(frame::Frame& frame, files::FileStatus status) {
    frame::check_file_status(frame, status, k_chart_id);
    if (status == st::record_locked)
        frame::show_record_in_use_message(frame);
    else
        frame::show_file_error(frame, k_chart_id, status);
}

// "60100-000" (or "60100" without sub-accounts): the number of a chart record as shown.
std::string shown_number(std::string_view record, bool sub_accounts) {
    const std::string_view number = records::get_text(record, ca::gl_account);
    return std::string(number.substr(0, k_main_width)) +
           (sub_accounts ? "-" + std::string(number.substr(k_main_width, k_sub_width)) : "");
}

// The four choices of a stored record as the window shows them.
std::string stored_choices(std::string_view record) {
    // Codes 'A', 'B', 'C' and '1' give "Asset, Balance sheet, Enclose when credit, Operating". A
    // code outside its table still gives a text, so four parts appear even for a record with blank
    // codes.
    std::string out;
    for (const auto& [table, code] : {std::pair{&k_account_types, ca::account_type_code},
                                      std::pair{&k_statements, ca::statement_code},
                                      std::pair{&k_normal_balances, ca::normal_balance_code},
                                      std::pair{&k_funds, ca::fund_code}})
        out += (out.empty() ? "" : ", ") + std::string(table->text_of(record[code.offset]));
    return out;
}

} // namespace

// Serves both as the empty record area of the window and as the base of a record about to be
// written. The number and the amounts hold character zeros, not spaces. The fund code "0" is in no
// table entry, but store_account() replaces it with the window's choice before writing.
std::string initial_chart_record() {
    std::string record(ca::k_length, ' ');
    records::put_text(record, ca::gl_account, "00000000");
    records::put_text(record, ca::fund_code, "0");
    records::put_text(record, ca::account_amounts, std::string(ca::account_amounts.width, '0'));
    records::put_text(record, ca::filler_240, "00000000");
    return record;
}

std::string normalise_sub_account(std::string_view sub_account) {
    // Input is cut or padded on the right to three characters before blanks turn into zeros, so
    // position counts: "5" becomes "500", whereas "  5" becomes "005". "1A" becomes "1A0", fails
    // the digit test and ends as "000", as does an empty text.
    std::string sub(sub_account.substr(0, k_sub_width));
    sub.resize(k_sub_width, ' ');
    for (char& c : sub)
        if (c == ' ')
            c = '0';
    return records::is_digits(sub) ? sub : "000";
}

// Only references are kept, so the chart files and the ranges must outlive this object.
AddAccount::AddAccount(ChartFiles& chart, const ChartRanges& ranges)
    : m_chart(chart), m_ranges(ranges) {}

std::string_view AddAccount::panel_text(const records::Field& field) const {
    return records::get_text(panel, field);
}

void AddAccount::set_panel_text(const records::Field& field, std::string_view text) {
    records::put_text(panel, field, text);
}

// The proposals for balance and fund fill blank texts only. Clearing first keeps the choices of a
// number looked at earlier from staying on as those of a new one.
void AddAccount::clear_texts() {
    for (const records::Field* f : {&addact::account_type_text, &addact::statement_text,
                                    &addact::normal_balance_text, &addact::fund_text})
        set_panel_text(*f, "");
}

void AddAccount::start() {
    // The record area belongs to the shared chart files, so whatever record it held before the
    // window opened is lost here.
    m_chart.coafil_record = initial_chart_record();
    panel.assign(addact::k_length, ' ');
    set_panel_text(addact::main_account, "00000");
    set_panel_text(addact::separator, m_chart.sub_accounts() ? "-" : " ");
    states[addact::k_main_account_state] = 'i';
    if (m_chart.sub_accounts()) {
        states[addact::k_sub_account_state] = 'i';
    } else {
        // Without sub-accounts the separator and the sub-account take the same state, and the
        // separator character itself is a space.
        states[addact::k_separator_state] = 'h';
        states[addact::k_sub_account_state] = 'h';
    }
    next_field = addact::k_main_account_field;
}

// The sub-account is not carried in either direction here. The field exits and save() take it from
// the panel themselves, because it has to be normalised first.
void AddAccount::fields_to_panel() {
    set_panel_text(addact::main_account,
                   m_chart.coafil_record.substr(ca::gl_account.offset, k_main_width));
    set_panel_text(addact::description,
                   records::get_text(m_chart.coafil_record, ca::account_description));
}

// Must run after a converse and before field_exit() or save(): both take the main account from the
// record area, not from the panel, and would otherwise work on the previous number.
void AddAccount::panel_to_fields() {
    m_chart.coafil_record.replace(ca::gl_account.offset, k_main_width,
                                  panel_text(addact::main_account));
    records::put_text(m_chart.coafil_record, ca::account_description,
                      panel_text(addact::description));
}

// Only the two number fields and the account type have work to do on exit. The key matters to the
// number fields alone; the type exit runs whatever key ended the converse.
void AddAccount::field_exit(int field_left, int key) {
    switch (field_left) {
    case addact::k_main_account_field:
        check_account_number_field(key);
        break;
    case addact::k_sub_account_field:
        check_sub_account_number_field(key);
        break;
    case addact::k_account_type_field:
        check_account_type_field();
        break;
    default:
        break;
    }
}

bool AddAccount::read_account() {
    // Reads by the number already in the record area, and a successful read puts the stored record
    // there, description included. No lock is taken, since the user may stay in the window for a
    // long time.
    const files::FileStatus read = m_chart.coafil.read(m_chart.coafil_record, 0, files::Lock::none);
    // A first digit of '2' or lower, such as "23" for a number not on file, is an ordinary answer
    // and returns false quietly. Higher ones go through the status check, and if that lets the run
    // continue the caller also sees false.
    if (read.first() > '2')
        frame::check_file_status(m_chart.frame, read, k_chart_id);
    return read.successful();
}

void AddAccount::check_account_number_field(int key) {
    const std::string_view main_account =
        std::string_view(m_chart.coafil_record).substr(ca::gl_account.offset, k_main_width);
    // Nothing is looked up for keys from 350 upwards, nor for "00000" when there are no
    // sub-accounts, as save() would refuse that number anyway.
    if (key >= 350 || (!m_chart.sub_accounts() && main_account == "00000"))
        return;
    // The key must be complete before the read. Without sub-accounts, main account "60100" is
    // looked up as "60100000".
    m_chart.coafil_record.replace(
        k_sub_offset, k_sub_width,
        m_chart.sub_accounts() ? normalise_sub_account(panel_text(addact::sub_account)) : "000");
    const bool found = read_account();
    // With sub-accounts the number is not final yet, so showing the stored choices or proposing
    // new ones waits for the exit of the sub-account field.
    if (m_chart.sub_accounts())
        return;
    if (found) {
        show_account_codes();
        return;
    }
    // Reached only for a new number without sub-accounts. The panel's sub-account stays blank, and
    // save() supplies "000" by itself.
    set_panel_text(addact::sub_account, "");
    clear_texts();
    propose_account_defaults();
}

void AddAccount::check_sub_account_number_field(int key) {
    if (key >= 350)
        return;
    // The normalised form goes to the panel as well as into the key, so the user sees the number
    // that is really looked up.
    const std::string sub = normalise_sub_account(panel_text(addact::sub_account));
    set_panel_text(addact::sub_account, sub);
    m_chart.coafil_record.replace(k_sub_offset, k_sub_width, sub);
    // A main account that is not five digits is replaced by "00000" before the read, so the lookup
    // key consists of digits only. The window shows the change at the next fields_to_panel().
    if (!records::is_digits(
            std::string_view(m_chart.coafil_record).substr(ca::gl_account.offset, k_main_width)))
        m_chart.coafil_record.replace(ca::gl_account.offset, k_main_width, "00000");
    if (read_account()) {
        show_account_codes();
        return;
    }
    // The texts may still describe an account shown before, so they are emptied before the
    // proposals for this number.
    clear_texts();
    if (m_chart.sub_accounts())
        set_panel_text(addact::separator, "-");
    propose_account_defaults();
}

// Fills the blank choices that follow from the account type text.
void AddAccount::check_account_type_field() {
    // A statement the user has already chosen is left alone, even if the type has changed since. A
    // type text that matches no name leaves the statement blank, and a blank is stored as 'P', the
    // table's other code.
    if (records::is_blank(panel_text(addact::statement_text))) {
        const std::string_view type = panel_text(addact::account_type_text);
        if (is_one_of(type, {"Asset", "Liability", "Equity"}))
            set_panel_text(addact::statement_text, "Balance sheet");
        else if (is_one_of(type, {"Income", "Expense"}))
            set_panel_text(addact::statement_text, "Profit and loss");
    }
    propose_balance_and_fund();
}

// Shared by the type field's exit and the proposals for a new number. With both texts blank,
// "Liability" gives "Enclose when debit" and "Operating". The fund does not depend on the type, so
// it is filled even when the type is unknown.
void AddAccount::propose_balance_and_fund() {
    const std::string_view type = panel_text(addact::account_type_text);
    if (records::is_blank(panel_text(addact::normal_balance_text))) {
        if (is_one_of(type, {"Asset", "Expense"}))
            set_panel_text(addact::normal_balance_text, "Enclose when credit");
        else if (is_one_of(type, {"Liability", "Equity", "Income"}))
            set_panel_text(addact::normal_balance_text, "Enclose when debit");
    }
    if (records::is_blank(panel_text(addact::fund_text)))
        set_panel_text(addact::fund_text, "Operating");
}

// A new number (the texts are blank here): its type from the chart ranges, "Expense" without
// them, and what follows from it. The type is classified for this number alone, so an account
// seen before in the window does not lend the new number its kind.
void AddAccount::propose_account_defaults() {
    // A space stands for a number that no chart range classifies. The type then stays blank, and
    // the only proposal left is the fund.
    char code = ' ';
    if (m_ranges.available()) {
        code = classify_by_chart_ranges(
            m_ranges.record(),
            std::string_view(m_chart.coafil_record).substr(ca::gl_account.offset, k_main_width));
        if (code != ' ')
            set_panel_text(addact::account_type_text, k_account_types.text_of(code));
    } else {
        set_panel_text(addact::account_type_text, "Expense");
    }
    // Code 'L', for example, has put "Liability" in the panel, so the statement becomes "Balance
    // sheet" and the call below adds "Enclose when debit" and "Operating".
    if (is_one_of(panel_text(addact::account_type_text), {"Asset", "Liability", "Equity"}))
        set_panel_text(addact::statement_text, "Balance sheet");
    else if (code == 'I' || code == 'X')
        set_panel_text(addact::statement_text, "Profit and loss");
    propose_balance_and_fund();
}

// Expects the record area to hold the stored record, so it may be called only after read_account()
// has returned true. The description is not set here; it reaches the panel with the next
// fields_to_panel().
void AddAccount::show_account_codes() {
    frame::show_message_lines(
        m_chart.frame,
        "Account " + shown_number(m_chart.coafil_record, m_chart.sub_accounts()) + " is on file.",
        "Its description and choices are shown; a save changes them.");
    states[addact::k_main_account_state] = 'y';
    if (m_chart.sub_accounts())
        states[addact::k_sub_account_state] = 'y';
    else
        set_panel_text(addact::sub_account,
                       std::string_view(m_chart.coafil_record).substr(k_sub_offset, k_sub_width));
    // A stored code outside its table shows the table's other text, and a later save stores the
    // code of that text: a blank fund code shows as "Other" and would be saved as '3'.
    const std::string_view r = m_chart.coafil_record;
    set_panel_text(addact::account_type_text,
                   k_account_types.text_of(r[ca::account_type_code.offset]));
    set_panel_text(addact::statement_text, k_statements.text_of(r[ca::statement_code.offset]));
    set_panel_text(addact::normal_balance_text,
                   k_normal_balances.text_of(r[ca::normal_balance_code.offset]));
    set_panel_text(addact::fund_text, k_funds.text_of(r[ca::fund_code.offset]));
}

// Takes its record by value, so the read fills a private copy and the caller's record stays as it
// was. It reads without a lock, which means no other station is held up while the question waits
// for an answer.
bool AddAccount::confirm_replace(std::string on_file) {
    if (!m_chart.coafil.read(on_file, 0, files::Lock::none).successful())
        return true; // held or gone: the rewrite below finds out
    frame::Frame& frame = m_chart.frame;
    frame.message_text = frame::fixed_text(
        "Account " + shown_number(on_file, m_chart.sub_accounts()) + " " +
            std::string(records::trimmed(records::get_text(on_file, ca::account_description))) +
            " is on file.",
        frame::k_message_width);
    frame.message_text_2 =
        frame::fixed_text("Replace it (" + stored_choices(on_file) + ")?", frame::k_message_width);
    return frame::ask_yes_no(frame);
}

SaveOutcome AddAccount::save() {
    std::string& record = m_chart.coafil_record;
    // Built again from the panel, so the number is complete even when the save key was pressed
    // without the sub-account's exit having run.
    record.replace(k_sub_offset, k_sub_width,
                   m_chart.sub_accounts() ? normalise_sub_account(panel_text(addact::sub_account))
                                          : "000");
    const std::string_view main_account =
        std::string_view(record).substr(ca::gl_account.offset, k_main_width);
    // The main account must be five digits, and the whole number must not be zero. With
    // sub-accounts "00000-001" passes and "00000-000" does not; without them "00000" is refused.
    const bool numbered = records::is_digits(main_account) &&
                          (main_account != "00000" ||
                           (m_chart.sub_accounts() &&
                            std::string_view(record).substr(k_sub_offset, k_sub_width) != "000"));
    if (!numbered || records::is_blank(records::get_text(record, ca::account_description))) {
        frame::show_required_entries_message(m_chart.frame);
        // The cursor returns to the main account even when it is the description that is missing.
        next_field = addact::k_main_account_field;
        return SaveOutcome::stays;
    }
    // The access right is tested after the entries and before anything is written, so a user
    // without it can still look accounts up and sees the refusal only on a complete save.
    if (m_chart.access_denied()) {
        frame::show_access_right_message(m_chart.frame);
        return SaveOutcome::stays;
    }
    return store_account() ? SaveOutcome::saved : SaveOutcome::stays;
}

// Writes the account as a new one built from the initial record; a number on file instead
// takes the window's description and choices into its stored record, read afresh with a lock.
// The browse record follows only a stored chart record.
bool AddAccount::store_account() {
    std::string& record = m_chart.coafil_record;
    // Touches only the description, the four codes and one filler. Applied to a record already on
    // file, it therefore leaves the amounts and all other fields as stored.
    const auto take_window_fields = [&](std::string& into) {
        records::put_text(into, ca::account_description,
                          records::get_text(record, ca::account_description));
        into[ca::account_type_code.offset] =
            k_account_types.code_of(panel_text(addact::account_type_text));
        into[ca::statement_code.offset] = k_statements.code_of(panel_text(addact::statement_text));
        into[ca::normal_balance_code.offset] =
            k_normal_balances.code_of(panel_text(addact::normal_balance_text));
        into[ca::fund_code.offset] = k_funds.code_of(panel_text(addact::fund_text));
        into[ca::filler_239.offset] = '-';
    };

    std::string stored = initial_chart_record();
    records::put_text(stored, ca::gl_account, records::get_text(record, ca::gl_account));
    take_window_fields(stored);
    // The write itself tells whether the number is new. A separate lookup beforehand could be
    // overtaken by another station adding the same number in between.
    files::FileStatus result = m_chart.coafil.write(stored);
    // On file already (perhaps held by another station this moment): change the stored one,
    // once the user has seen it and said yes.
    if (result == st::duplicate_key || result == st::record_locked) {
        // A "No" ends the save before any lock is taken, with the file unchanged and no further
        // message.
        if (!confirm_replace(stored))
            return false;
        // The user may have taken a while to answer, so the record is read again and the entries
        // go into its current contents. If it has been deleted meanwhile, this read fails and is
        // reported below.
        result = frame::retry_while_locked_for(frame::k_lock_wait_limit,
                                               [&] { return m_chart.coafil.read(stored); });
        if (result == st::ok) {
            take_window_fields(stored);
            result = m_chart.coafil.rewrite(stored);
            // The read above took a lock; after a failed rewrite it has to be released here, or
            // the account would stay held for other stations.
            if (result != st::ok)
                m_chart.coafil.unlock();
        }
    }
    // A save that the window reports as done is on the disk.
    if (result == st::ok)
        result = m_chart.coafil.sync();
    // A failed sync counts as not stored too: the record area and the browse file are then left as
    // they were.
    if (result != st::ok) {
        report_not_stored(m_chart.frame, result);
        return false;
    }
    // The record area must hold the stored record first, because write_browse_record() takes the
    // description and number from there.
    record = stored;
    write_browse_record(m_chart);
    return true;
}

} // namespace vuro::bank::chart
