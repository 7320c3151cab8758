/*
 * Carries the account chosen in the chart window into the bank account's record and window, and
 * opens the MICR set-up only for an account in change mode with a usable bank code.
 */
#include "bank/edit/account_choices.hpp"

#include "bank/bank_messages.hpp"
#include "bank/files/host_accounts.hpp"
#include "bank/windows/account_browser_window.hpp"
#include "bank/windows/micr_window.hpp"
#include "frame/messages.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace ca = records::coafil;
namespace bp = bank_panel;

void pick_gl_account(BankContext& ctx, AccountWindow& window) {
    ctx.edited_bank_record = ctx.cshact.record;
    const AccountChoice choice = choose_gl_account(ctx);
    if (choice == AccountChoice::not_on_file)
        frame::show_account_not_on_file(ctx.frame);
    if (choice != AccountChoice::chosen)
        return;
    const std::string account(records::get_text(ctx.coafil.record, ca::gl_account));
    // Compared as text, so a blank main account also counts as none and returns here; the prepaid
    // check then does not run.
    if (account.substr(0, 5) <= "00000" || check_prepaid_account(ctx, account))
        return;
    // The record takes main and sub-account together, the window only the sub-account here:
    // "10100200" puts "200" in its field.
    records::put_text(ctx.cshact.record, records::cshact::gl_account, account);
    window.put(bp::sub_account, std::string_view(account).substr(5, 3));
    window.put(bp::description,
               records::get_text(ctx.coafil.record, ca::account_description).substr(0, 25));
    window.next_field = bp::k_gl_account_field;
}

void open_micr_window(BankContext& ctx) {
    if (ctx.edit_mode != EditMode::change) {
        show_lines(ctx, "Please save the bank account first.");
        return;
    }
    const std::string_view code = records::get_text(ctx.cshact.record, records::cshact::bank_code);
    // "00" is the code a blank new record starts with; it is passed over without a message.
    if (records::is_digits(code) && code != "00")
        edit_micr_record(ctx);
}

} // namespace vuro::bank
