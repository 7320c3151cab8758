/*
 * Lets the user pick a G/L account in an embedded browse control. choose_gl_account opens the
 * chart for I-O, checks the browse file and runs a new dialog for each round. The dialog fills the
 * control, waits until it reports that it has finished, and turns its reply into a choice or a
 * request to add an account; the latter leads through the add-account window to the next round.
 * The account itself travels in the chart's record area, beside the returned AccountChoice.
 */
#include "bank/windows/account_browser_window.hpp"

#include "bank/bank_messages.hpp"
#include "bank/chart/browse_file.hpp"
#include "bank/chart/chart_ranges.hpp"
#include "bank/files/bank_files.hpp"
#include "bank/windows/add_account_window.hpp"
#include "frame/control_panel.hpp"
#include "frame/file_errors.hpp"
#include "frame/panel_calls.hpp"
#include "records/layouts/coafil.hpp"

namespace vuro::bank {

namespace {

namespace ca = records::coafil;
namespace hb = frame::host_block;

const frame::InterfaceMember& member(std::string_view name) {
    return frame::interface_member(frame::k_ocxbw1_interface, name);
}

class AccountBrowserDialog : public frame::Dialog {
  public:
    explicit AccountBrowserDialog(chart::ChartFiles& chart)
        : Dialog(chart.frame, "OCXBW1", {0, 1, 1}), m_chart(chart) {}

    bool add_asked() const { return m_add; }
    AccountChoice choice() const { return m_choice; }

  protected:
    void first_time_setup() override {
        // The properties are set before FillData, so that the control has them when it builds its
        // list, and the window opens only after that.
        frame::set_control_property(
            m_frame, member("CommID"),
            records::get_text(panels::view(m_frame.block), hb::community_code));
        frame::set_control_property(m_frame, member("UseNoSFlg"), "T");
        frame::set_control_property(m_frame, member("UseCC"), m_chart.sub_accounts() ? "T" : "F");
        frame::set_control_property(
            m_frame, member("DfltAcct"),
            chart::format_default_account(m_chart.default_account, m_chart.sub_accounts()));
        frame::invoke_control_method(m_frame, member("FillData"));

        frame::place_and_open_window(m_frame, panel_name());
        set_cursor_field(1);
    }
    void on_key(std::int16_t key) override {
        if (key == panels::k_key_escape) {
            // Escape is turned into the closed key, so both ways of leaving look the same
            // afterwards; the choice stays none.
            set_key(panels::k_key_closed);
            event = k_end_event;
        } else if (key == panels::k_key_embedded_finished) {
            read_reply();
            event = k_end_event;
        }
    }

  private:
    // The reply is one of three things: blank or CANCEL for no choice, ADD for the add-account
    // window, or else the account number. Zeros in the record area mark that no account was taken.
    void read_reply() {
        const std::string value = frame::read_control_property(m_frame, member("ReturnValue"));
        const std::string_view answer = records::trimmed(value);
        std::string& record = m_chart.coafil_record;
        if (answer.empty() || answer == "CANCEL") {
            set_key(panels::k_key_closed);
            records::put_text(record, ca::gl_account, "00000000");
            return;
        }
        if (answer == "ADD") {
            // The choice is still none here, so the caller has to ask add_asked before it takes
            // the choice.
            m_add = true;
            return;
        }
        std::string account = frame::fixed_text(value, ca::gl_account.width);
        // Without sub-accounts the last three digits are forced to zeros: 12345678 becomes
        // 12345000. fixed_text has already given the text its full width, which the replace at
        // position 5 relies on.
        if (!m_chart.sub_accounts())
            account.replace(5, 3, "000");
        records::put_text(record, ca::gl_account, account);
        const files::FileStatus read = m_chart.coafil.read(record, 0, files::Lock::none);
        // A status of class 2, such as a key that is not on file, is no file error here; it falls
        // through to not_on_file below.
        if (read.first() > '2')
            frame::check_file_status(m_frame, read, "COAFIL");
        if (read.successful()) {
            // The default changes only after the read has found the account, so a number that is
            // not in the chart does not become the default here.
            chart::set_default_account(m_chart, account);
            m_choice = AccountChoice::chosen;
        } else {
            records::put_text(record, ca::gl_account, "00000000");
            m_choice = AccountChoice::not_on_file;
        }
    }

    chart::ChartFiles& m_chart;
    bool m_add = false;
    AccountChoice m_choice = AccountChoice::none;
};

} // namespace

AccountChoice choose_gl_account(BankContext& ctx) {
    const bool was_open = ctx.coafil.is_open();
    if (was_open) {
        close_data_file(ctx, ctx.coafil);
        open_data_file(ctx, ctx.coafil, files::OpenMode::io);
    }
    AccountChoice choice = AccountChoice::none;
    chart::ChartFiles chart{ctx.frame, ctx.coafil.file(), ctx.coafil.record, ctx.default_account};
    if (ctx.coafil.is_open() && chart::check_browse_file(chart) == files::status::ok) {
        // The ranges are loaded once and serve every add-account round until the user is done with
        // the browser.
        chart::ChartRanges ranges;
        ranges.load(ctx.frame, chart.data_folder());
        for (;;) {
            // A new dialog each time starts with no add request and runs FillData again, after any
            // accounts were added.
            AccountBrowserDialog browser(chart);
            browser.run();
            if (!browser.add_asked()) {
                choice = browser.choice();
                break;
            }
            add_account_loop(chart, ranges);
        }
        ranges.close(ctx.frame);
    } else {
        // Clears the account and its description, so that what an earlier read left in the record
        // area is not taken for a choice.
        records::put_text(ctx.coafil.record, ca::gl_account, "00000000");
        records::put_text(ctx.coafil.record, ca::account_description, "");
        show_lines(ctx, "The account list cannot be opened now.", "Please try again.");
    }
    // The I-O opening ends here on both paths; a change of mode takes a close and a new open.
    close_data_file(ctx, ctx.coafil);
    if (was_open)
        open_data_file(ctx, ctx.coafil, files::OpenMode::input);
    return choice;
}

} // namespace vuro::bank
