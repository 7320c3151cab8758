/*
 * Shows one bank account in panel BANKM3 and turns its keys into calls of the account editing
 * functions. An AccountWindow record stands between the two: the functions work on the record, and
 * record_to_panel and panel_to_record copy it to and from the panel's areas. The record's close
 * mark asks for the end, and on_key turns it into the dialog's end event. Key 353 runs the bank
 * list from inside this window, and the way that list was left decides what the record holds next.
 */
#include "bank/windows/bank_account_window.hpp"

#include "bank/edit/account_choices.hpp"
#include "bank/edit/account_edit.hpp"
#include "bank/windows/bank_list_window.hpp"
#include "frame/dialog.hpp"
#include "frame/host_parameter_block.hpp"

#include <algorithm>

namespace vuro::bank {

namespace {

namespace bp = bank_panel;

class BankAccountDialog : public frame::Dialog {
  public:
    explicit BankAccountDialog(BankContext& ctx)
        : Dialog(ctx.frame, "BANKM3", {bp::k_length, bp::k_states, bp::k_states}), m_ctx(ctx) {}

  protected:
    std::string window_title() const override {
        return std::string(m_ctx.host_field(frame::host_block::title_line));
    }
    void first_time_setup() override {
        Dialog::first_time_setup();
        fill_bank_window(m_ctx, m_window);
    }
    void record_to_panel() override {
        record_to_bank_panel(m_ctx, m_window);
        // The copies do not check the target's size, so data and states must not outgrow the 222
        // and 21 bytes the panel was made with.
        std::ranges::copy(m_window.data, data().begin());
        std::ranges::copy(m_window.states, states().begin());
        // A cursor request counts once: it is cleared here so that a later refresh does not pull
        // the cursor back.
        if (m_window.next_field != 0) {
            set_cursor_field(m_window.next_field);
            m_window.next_field = 0;
        }
    }
    void panel_to_record() override {
        m_window.data.assign(data().begin(), data().end());
        bank_panel_to_record(m_ctx, m_window);
    }
    void field_exit(std::int16_t field) override {
        // The field check is handed the record, not the dialog, so the key must be stored there
        // first.
        m_window.key = key();
        bank_field_exit(m_ctx, m_window, field);
    }
    void on_key(std::int16_t key) override {
        switch (key) {
        case panels::k_key_escape:
            m_window.close = true;
            // Escape ends with the closed key in place of its own; 351 and 357 keep theirs.
            set_key(panels::k_key_closed);
            break;
        case 351:
        case 357:
            m_window.close = true;
            break;
        case 352:
            delete_bank_account(m_ctx, m_window);
            break;
        case 353:
            switch_bank_account();
            break;
        case 354:
            pick_gl_account(m_ctx, m_window);
            break;
        case 355:
            open_micr_window(m_ctx);
            break;
        case 356:
            save_bank_account(m_ctx, m_window);
            break;
        case 358:
            start_signature_utility(m_ctx, m_window);
            break;
        default:
            break;
        }
        // Tested after the switch, so that it also sees a close mark set by a function that was
        // handed the record.
        if (m_window.close)
            event = k_end_event;
    }

  private:
    // The bank list once more; the account chosen there, or a new one.
    void switch_bank_account() {
        m_ctx.browse_from_main_window = true;
        const ListOutcome list = run_bank_list_window(m_ctx);
        // Without a list the account on display stays as it is.
        if (!list.opened)
            return;
        switch (list.key) {
        case panels::k_key_enter:
        case 351:
            check_bank_code_field(m_ctx, m_window);
            if (m_ctx.edit_mode == EditMode::change)
                m_window.next_field = bp::k_bank_name_field;
            break;
        case 352:
            fill_bank_window(m_ctx, m_window);
            break;
        case k_leave_list_key:
        case panels::k_key_closed:
            new_bank_record(m_ctx, m_window);
            break;
        default:
            break;
        }
    }

    BankContext& m_ctx;
    AccountWindow m_window;
};

} // namespace

void run_bank_account_window(BankContext& ctx) {
    BankAccountDialog dialog(ctx);
    dialog.run();
}

} // namespace vuro::bank
