/*
 * Edits a bank account's MICR record in panel MCRSGN and lets the user pick its two signature
 * images. micr::edit_micr_record hands an edit copy to a callback, which runs the dialog on that
 * copy and returns the key that ended it. The MicrForm converts between the edit copy and the
 * panel's areas.
 */
#include "bank/windows/micr_window.hpp"

#include "bank/micr/micr_edit.hpp"
#include "bank/micr/micr_form.hpp"
#include "frame/control_panel.hpp"

#include <algorithm>

namespace vuro::bank {

namespace {

namespace hb = frame::host_block;

constexpr std::int16_t k_first_image_key = 353;
constexpr std::int16_t k_second_image_key = 354;
// Indexed by the form's image number, 0 or 1, so the order must match that of the two image keys.
constexpr std::int16_t k_image_fields[] = {mcrsgn::k_image_1_field, mcrsgn::k_image_2_field};

class MicrDialog : public frame::Dialog {
  public:
    MicrDialog(BankContext& ctx, std::string& edit)
        : Dialog(ctx.frame, "MCRSGN",
                 {mcrsgn::k_length, mcrsgn::k_state_entries, mcrsgn::k_state_entries}),
          m_ctx(ctx), m_edit(edit), m_form(ctx.frame) {}

  protected:
    std::string window_title() const override {
        return std::string(m_ctx.host_field(hb::title_line));
    }
    void first_time_setup() override {
        Dialog::first_time_setup();
        // The form has to be started before it is asked for the images to show.
        m_form.start(m_edit, m_ctx.cshact.record);
        for (std::size_t image = 0; image < 2; ++image)
            frame::show_signature_field(m_frame, k_image_fields[image], m_form.shown_image(image));
    }
    void record_to_panel() override {
        // Refreshes the form's panel and states from the edit copy; the two copies below would
        // otherwise send old contents.
        m_form.to_panel(m_edit);
        std::copy(m_form.panel.begin(), m_form.panel.end(), data().begin());
        std::copy(m_form.states.begin(), m_form.states.end(), states().begin());
        if (m_form.next_field != 0) {
            set_cursor_field(m_form.next_field);
            m_form.next_field = 0;
        }
    }
    void panel_to_record() override {
        // from_panel gets only the edit copy as argument, so the form's own panel must hold the
        // typed data first.
        m_form.panel.assign(data().begin(), data().end());
        m_form.from_panel(m_edit);
    }
    void on_key(std::int16_t key) override {
        switch (key) {
        case panels::k_key_escape:
            set_key(panels::k_key_closed);
            event = k_end_event;
            break;
        case micr::k_cancel_key:
            event = k_end_event;
            break;
        case micr::k_ok_key:
            // When ok returns false the window stays open with the edit copy as it stands.
            if (m_form.ok(m_edit))
                event = k_end_event;
            break;
        case k_first_image_key:
        case k_second_image_key:
            choose_signature_image(key == k_first_image_key ? 0 : 1);
            break;
        default:
            break;
        }
    }

  private:
    void choose_signature_image(std::size_t image) {
        if (!m_frame.signature_setup_on)
            return;
        frame::OcxfileDialog chooser(m_frame);
        chooser.run();
        m_form.choose_image(image, chooser.chosen(), m_edit);
        // The picture was placed once at set-up, so a new choice has to be shown again.
        frame::show_signature_field(m_frame, k_image_fields[image], m_form.shown_image(image));
    }

    BankContext& m_ctx;
    // Refers to the callback's string, so the dialog must not outlive the callback.
    std::string& m_edit;
    micr::MicrForm m_form;
};

} // namespace

void edit_micr_record(BankContext& ctx) {
    micr::MicrFiles files{ctx.frame, ctx.cshkrn.file(), ctx.cshkrn.record};
    micr::edit_micr_record(files, ctx.cshact.record, [&](std::string& edit) -> std::int16_t {
        MicrDialog window(ctx, edit);
        window.run();
        // Returns 0 when the run ended in some other way than by the end event, so no stale key is
        // passed on.
        return window.event == frame::Dialog::k_end_event ? window.key() : std::int16_t{0};
    });
}

} // namespace vuro::bank
