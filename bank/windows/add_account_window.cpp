/*
 * Shows the add-account panel over a chart::AddAccount, which keeps the fields, the panel text and
 * the states and does the saving. The dialog copies these to and from its own areas and turns keys
 * into calls. A successful save ends the dialog, and the loop then opens a new one with a fresh
 * account until the user leaves.
 */
#include "bank/windows/add_account_window.hpp"

#include "frame/dialog.hpp"
#include "frame/panel_calls.hpp"

#include <algorithm>

namespace vuro::bank {

namespace {

constexpr std::int16_t k_leave_key = 351;
constexpr std::int16_t k_save_key = 352;

class AddAccountDialog : public frame::Dialog {
  public:
    AddAccountDialog(chart::ChartFiles& chart, const chart::ChartRanges& ranges)
        : Dialog(chart.frame, "ADDACT",
                 {addact::k_length, addact::k_state_entries, addact::k_state_entries}),
          m_account(chart, ranges) {}

  protected:
    void first_time_setup() override {
        frame::place_and_open_window(m_frame, panel_name());
        m_account.start();
    }
    void record_to_panel() override {
        // The fields must be in the account's panel text before that text is copied to the dialog.
        m_account.fields_to_panel();
        std::copy(m_account.panel.begin(), m_account.panel.end(), data().begin());
        std::copy(m_account.states.begin(), m_account.states.end(), states().begin());
        if (m_account.next_field != 0) {
            set_cursor_field(m_account.next_field);
            // The request holds for one converse; left set, it would pull the cursor back to this
            // field each time.
            m_account.next_field = 0;
        }
    }
    void panel_to_record() override {
        m_account.panel.assign(data().begin(), data().end());
        m_account.panel_to_fields();
    }
    void field_exit(std::int16_t field) override { m_account.field_exit(field, key()); }
    void on_key(std::int16_t key) override {
        switch (key) {
        case k_save_key:
            // With any other outcome the window stays open and keeps the entries for another try.
            if (m_account.save() == chart::SaveOutcome::saved)
                event = k_end_event;
            break;
        case panels::k_key_escape:
            // The loop below tests for the closed key, not for Escape.
            set_key(panels::k_key_closed);
            event = k_end_event;
            break;
        case k_leave_key:
            event = k_end_event;
            break;
        default:
            break;
        }
    }

  private:
    chart::AddAccount m_account;
};

} // namespace

void add_account_loop(chart::ChartFiles& chart, const chart::ChartRanges& ranges) {
    for (;;) {
        AddAccountDialog window(chart, ranges);
        window.run();
        // After a save the key is still 352, so none of these tests holds and the window opens
        // again. A run that ends without the end event stops the loop, which would otherwise
        // repeat without the user.
        if (window.event != frame::Dialog::k_end_event || window.key() == panels::k_key_closed ||
            window.key() == k_leave_key)
            return;
    }
}

} // namespace vuro::bank
