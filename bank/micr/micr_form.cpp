/*
 * Carries a MICR record's edit copy through the window: start prepares the panel, the states and
 * the images, then to_panel and from_panel move the edited fields at each converse. The edit copy
 * belongs to the caller and is what gets stored; the panel and the shown image names are only for
 * display. An image name therefore has two places, and the two may differ when its file cannot be
 * shown.
 */
#include "bank/micr/micr_form.hpp"

#include "frame/messages.hpp"
#include "frame/signatures.hpp"
#include "platform/files/file.hpp"
#include "platform/ui/image.hpp"
#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"

#include <utility>

namespace vuro::bank::micr {

namespace kr = records::cshkrn;
namespace hb = frame::host_block;

namespace {

// The longest name that choose_image accepts and the width that show_image gives the shown name;
// "(blank).bmp" has 11 characters and fits.
constexpr std::size_t k_stored_name_width = 12;

// The fields that travel between the edit copy and the data block at every converse.
constexpr std::pair<records::Field, records::Field> k_edited_fields[] = {
    {mcrsgn::bank_line_1, kr::bank_line_1},
    {mcrsgn::routing_fraction_1, kr::routing_fraction_1},
    {mcrsgn::routing_fraction_2, kr::routing_fraction_2},
    {mcrsgn::routing_fraction_3, kr::routing_fraction_3},
    {mcrsgn::routing_fraction_4, kr::routing_fraction_4},
    {mcrsgn::bank_line_2, kr::bank_line_2},
    {mcrsgn::micr_segment_1, kr::micr_segment_1},
    {mcrsgn::micr_routing_segment, kr::micr_routing_segment},
    {mcrsgn::micr_segment_3, kr::micr_segment_3},
};

constexpr records::Field k_image_fields[] = {kr::signature_image_1, kr::signature_image_2};

// A file that is there and not empty, and whose picture is small enough to be shown: a
// larger one is reported and counts as missing, before anything of it is read but its header.
bool usable_image(frame::Frame& frame, std::string_view name) {
    if (records::is_blank(name))
        return false;
    // A size of 0 stands for a missing file as well as an empty one; neither gives a message here.
    const std::uint64_t size = frame::check_signature_file(frame, name).size;
    if (size == 0)
        return false;
    const std::optional<std::string> path = frame::signature_file_path(frame, name);
    if (path && ui::image_within_limits(files::os_path(*path)))
        return true;
    frame::show_message_lines(frame,
                              "The signature image " + std::string(records::trimmed(name)) +
                                  " is too large to be shown.",
                              "Please choose a smaller picture.");
    return false;
}

} // namespace

MicrForm::MicrForm(frame::Frame& frame) : m_frame(frame) {}

void MicrForm::start(std::string& edit, std::string_view bank_record) {
    records::put_text(panel, mcrsgn::bank_code,
                      records::get_text(bank_record, records::cshact::bank_code));
    records::put_text(panel, mcrsgn::bank_name,
                      records::get_text(bank_record, records::cshact::bank_name));
    // The default goes into the edit copy, not the panel, so it is stored with the record, and
    // to_panel must run after this step to show it.
    if (records::is_blank(records::get_text(edit, kr::micr_segment_1)))
        records::put_text(edit, kr::micr_segment_1, k_default_first_segment);
    if (m_frame.signature_setup_on) {
        records::put_text(panel, mcrsgn::signature_heading, "");
    } else {
        // The entries count from 0: 8 is panel field 9, the heading, and 12 to 15 are fields 13 to
        // 16, the image buttons and images.
        for (std::size_t state : mcrsgn::k_signature_states)
            states[state] = 'h';
    }
    for (std::size_t image = 0; image < 2; ++image) {
        const std::string_view name = records::get_text(edit, k_image_fields[image]);
        // With the signature set-up off the files are not looked at, so no message about a large
        // picture can appear.
        show_image(image, m_frame.signature_setup_on && usable_image(m_frame, name)
                              ? name
                              : k_blank_image);
    }
}

void MicrForm::to_panel(std::string_view edit) {
    for (const auto& [shown, stored] : k_edited_fields)
        records::put_text(panel, shown, records::get_text(edit, stored));
}

// The bank code, the bank name and the heading are not in the table, so nothing in those panel
// fields reaches the record.
void MicrForm::from_panel(std::string& edit) const {
    for (const auto& [shown, stored] : k_edited_fields)
        records::put_text(edit, stored, records::get_text(panel, shown));
}

// Tests the edit copy, not the panel, so from_panel has to run first for the latest entries to
// count.
bool MicrForm::ok(std::string_view edit) {
    if (records::get_text({m_frame.block.data(), m_frame.block.size()}, hb::access_denied_flag) ==
        "Y") {
        frame::show_access_right_message(m_frame);
        return false;
    }
    // The first segment's default is no entry: a MICR line needs its routing segment.
    if (records::is_blank(records::get_text(edit, kr::micr_routing_segment))) {
        frame::show_required_entries_message(m_frame);
        next_field = mcrsgn::k_routing_segment_field;
        return false;
    }
    return true;
}

void MicrForm::choose_image(std::size_t image, std::string_view reply, std::string& edit) {
    const std::string_view name = records::trimmed(reply);
    // A blank reply keeps the earlier image, both in the copy and on the screen.
    if (name.empty())
        return;
    // The length is that of the trimmed name: SIGN0001.BMP has 12 characters and passes this test,
    // SIGNATURE.BMP has 13 and is refused.
    if (name.size() > k_stored_name_width || !files::plain_file_name(name)) {
        frame::show_message_lines(m_frame, "Error: Invalid signature file name!");
        return;
    }
    // Here, unlike in start, the blank image also goes into the edit copy: choosing a file that
    // cannot be used replaces the name stored before.
    const std::string_view chosen = usable_image(m_frame, name) ? name : k_blank_image;
    records::put_text(edit, k_image_fields[image], chosen);
    show_image(image, chosen);
}

void MicrForm::show_image(std::size_t image, std::string_view name) {
    m_shown[image] = frame::fixed_text(name, k_stored_name_width);
}

} // namespace vuro::bank::micr
