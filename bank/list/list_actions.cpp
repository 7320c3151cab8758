#include "bank/list/list_actions.hpp"

#include "bank/bank_messages.hpp"
#include "bank/files/bank_accounts.hpp"
#include "bank/files/bank_files.hpp"
#include "bank/list/bank_list.hpp"
#include "bank/main_line.hpp"
#include "bank/windows/bank_list_window.hpp"
#include "frame/fixed_text.hpp"
#include "frame/host_programs.hpp"
#include "frame/messages.hpp"
#include "frame/panel_calls.hpp"
#include "platform/runtime/call_program.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

void fill_bank_list_window(BankContext& ctx, ListWindow& window) {
    load_bank_list(ctx);
    // The list opens on the account the user comes back from, else on its first row, so that
    // Enter takes a row at once.
    const std::optional<std::int64_t> code =
        records::parse_digits(records::get_text(ctx.cshact.record, records::cshact::bank_code));
    const auto return_row = static_cast<std::size_t>(code.value_or(0));
    const bool listed = return_row >= 1 && return_row <= list_row::k_loaded_rows &&
                        ctx.bank_list[(return_row - 1) * list_row::k_length] != '\0';
    window.cursor_row = window.selected_row = listed ? static_cast<int>(return_row) : 1;
    // A code without an account shows an empty row: its zero balance is hidden too. Without
    // sub-accounts their two columns are hidden in every row, and so left out.
    const char sub_account_state = ctx.sub_accounts() ? '\0' : 'h';
    for (std::size_t row = 0; row < list_row::k_loaded_rows; ++row) {
        const bool empty = ctx.bank_list[row * list_row::k_length] == '\0';
        char* states = window.states.data() + row * ListWindow::k_states_per_row;
        states[ListWindow::k_balance_column] = empty ? 'h' : '\0';
        states[ListWindow::k_dash_column] = sub_account_state;
        states[ListWindow::k_sub_account_column] = sub_account_state;
    }
    if (ctx.browse_from_main_window)
        window.states[ListWindow::k_button_states + 1] = 'h';
}

void select_listed_bank(BankContext& ctx, ListWindow& window) {
    // Zero means that no row was taken, and row 100 exists in the table but is never loaded; both
    // leave the list open with nothing selected.
    const int row = window.key == panels::k_key_enter ? window.cursor_row : window.selected_row;
    if (row <= 0 || row > static_cast<int>(list_row::k_loaded_rows))
        return;
    records::put_digits(ctx.cshact.record, records::cshact::bank_code, row);
    ctx.selected_bank_code = records::digits_text(row, 2);
    ctx.edit_mode = EditMode::change;
    window.close = true;
}

void add_bank_account(BankContext& ctx, ListWindow& window) {
    if (ctx.access_denied()) {
        frame::show_access_right_message(ctx.frame);
        return;
    }
    // The result is used directly as the new code, so 99 is the last one accepted and 100 brings
    // the message.
    const int next = count_bank_records(ctx);
    if (next > 99) {
        show_lines(ctx, "You must first delete a bank account", "before you can add another");
        return;
    }
    ctx.selected_bank_code = records::digits_text(next, 2);
    ctx.edit_mode = EditMode::add;
    window.close = true;
}

void close_bank_list(ListWindow& window) {
    window.close = true;
    // The main cycle tests for the closed key and not for Esc, so the key is translated here.
    if (window.key == panels::k_key_escape)
        window.key = panels::k_key_closed;
}

void print_bank_list(BankContext& ctx, ListWindow& window) {
    window.set_button_states("hhhh");
    frame::prepare_converse(ctx.frame);
    // The data files are closed before the host program is called and opened again after it,
    // whether or not the program was found.
    close_bank_files(ctx);
    frame::call_host_program(ctx.frame, frame::k_bank_list_program);
    if (ctx.frame.return_code == runtime::k_program_not_found)
        show_lines(ctx, "Error on calling " +
                            frame::host_program_path(ctx.frame, frame::k_bank_list_program)
                                .value_or(std::string(frame::k_bank_list_program)));
    open_bank_files(ctx);
    if (ctx.setup_failure) {
        show_setup_failure(ctx);
        // end_bank_run does not return, so the buttons below are set again only after the files
        // have reopened.
        end_bank_run(ctx);
    }
    window.set_button_states("yyii");
}

} // namespace vuro::bank
