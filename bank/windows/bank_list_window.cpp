/*
 * Shows the rows of the context's bank_list in panel BANKBRW and reports how the list was left. A
 * ListWindow carries the key, the rows and the close mark between the dialog and the list actions,
 * and it is read once more after the run to build the outcome.
 */
#include "bank/windows/bank_list_window.hpp"

#include "bank/list/list_actions.hpp"
#include "frame/dialog.hpp"
#include "frame/host_parameter_block.hpp"

#include <algorithm>

namespace vuro::bank {

namespace {

class BankListDialog : public frame::Dialog {
  public:
    explicit BankListDialog(BankContext& ctx)
        : Dialog(ctx.frame, "BANKBRW",
                 {list_row::k_table_length, ListWindow::k_states, ListWindow::k_states}),
          m_ctx(ctx) {}

    // Public because run_bank_list_window reads it after the dialog has ended.
    ListWindow list;

  protected:
    std::string window_title() const override {
        return std::string(m_ctx.host_field(frame::host_block::title_line));
    }
    void first_time_setup() override {
        Dialog::first_time_setup();
        fill_bank_list_window(m_ctx, list);
        set_cursor_row(list.cursor_row);
    }
    void record_to_panel() override {
        std::ranges::copy(m_ctx.bank_list, data().begin());
        std::ranges::copy(list.states, states().begin());
    }
    void on_key(std::int16_t key) override {
        // The actions receive only the context and this record, so key and rows are stored before
        // the switch.
        list.key = key;
        list.cursor_row = cursor_row();
        list.selected_row = selected_row();
        switch (key) {
        case panels::k_key_enter:
        case 351:
            select_listed_bank(m_ctx, list);
            break;
        case 352:
            add_bank_account(m_ctx, list);
            break;
        case panels::k_key_escape:
        case k_leave_list_key:
            close_bank_list(list);
            break;
        case 355:
            print_bank_list(m_ctx, list);
            break;
        default:
            break;
        }
        // An action that leaves close unset keeps the list on display.
        if (list.close)
            event = k_end_event;
    }

  private:
    BankContext& m_ctx;
};

} // namespace

ListOutcome run_bank_list_window(BankContext& ctx) {
    // The rows start as bytes of value 0: a code without an account shows nothing.
    ctx.bank_list.assign(list_row::k_table_length, '\0');
    BankListDialog dialog(ctx);
    dialog.run();
    if (dialog.event == 1)
        return {};
    // After a close by an action the key saved in on_key counts; otherwise the dialog's own last
    // key is given.
    return {true, dialog.list.close ? dialog.list.key : dialog.key()};
}

} // namespace vuro::bank
