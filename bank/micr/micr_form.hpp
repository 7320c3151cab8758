// The MICR and signature window's work on the edit copy of a MICR record: its data block and
// states, the shown signature images, the OK check and the choice of an image. The window
// itself only converses and dispatches keys.
#pragma once

#include "bank/micr/mcrsgn_panel_data.hpp"
#include "frame/frame.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vuro::bank::micr {

inline constexpr std::string_view k_blank_image{"(blank).bmp"};
inline constexpr std::string_view k_default_first_segment{"             /XXXXXX/ "};

class MicrForm {
  public:
    explicit MicrForm(frame::Frame& frame);

    // The first-time step over the edit copy, for the bank account (a CSHACT record): the
    // bank's code and name, the default first segment when it is blank, the signature part
    // hidden without the signature set-up, and the images to show.
    void start(std::string& edit, std::string_view bank_record);
    void to_panel(std::string_view edit);
    void from_panel(std::string& edit) const;

    // OK: true when the window may close with the copy to store; otherwise the message was
    // shown (no access right; no routing segment, and the cursor goes to it).
    bool ok(std::string_view edit);
    // The image chosen for image 0 or 1 (the file chooser's reply; blank when nothing was
    // chosen). A name that is not a plain file name of at most 12 characters is refused with
    // a message; a file that is missing or empty gives "(blank).bmp".
    void choose_image(std::size_t image, std::string_view reply, std::string& edit);

    // What the image field shows: "(blank).bmp" for a blank name or one whose file is missing
    // or empty here; the stored name stays in the copy all the same.
    const std::string& shown_image(std::size_t image) const { return m_shown[image]; }

    std::string panel = std::string(mcrsgn::k_length, '\0');
    int next_field = 0; // the field the cursor goes to at the next converse (0: where it is)
    std::string states = std::string(mcrsgn::k_state_entries, '\0');

  private:
    void show_image(std::size_t image, std::string_view name);

    frame::Frame& m_frame;
    std::array<std::string, 2> m_shown;
};

} // namespace vuro::bank::micr
