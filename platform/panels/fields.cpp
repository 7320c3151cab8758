// Codes 8 and 7 (a field's value: for an image field, the file whose picture it shows) and
// codes 80 and 81 (the embedded controls).
#include "platform/panels/library.hpp"

#include "platform/files/file.hpp"
#include "platform/panels/library_state.hpp"
#include "platform/panels/panel_window.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "records/codec.hpp"

#include <strings.h>

namespace vuro::panels {

namespace {

// The first word of the value: the file name an image field is given.
std::string image_name(std::string_view value) {
    // The value ends at its first NUL, then leading blanks are skipped and the next blank ends the
    // name: "  SIGN.BMP old" gives "SIGN.BMP", and all blanks give an empty name.
    value = value.substr(0, value.find('\0'));
    std::size_t start = value.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    value.remove_prefix(start);
    return std::string(value.substr(0, value.find(' ')));
}

// A name that shows a picture: not blank, not "(blank).bmp", and a plain file name.
bool shows_picture(const std::string& name) {
    return ::strcasecmp(name.c_str(), "(blank).bmp") != 0 && files::plain_file_name(name);
}

} // namespace

// A field without a name, or with one that shows no picture, passes an empty image on, so the
// window does not keep the picture of an earlier name.
void Library::show_image(OpenWindow& open, const PanelControl& control) {
    auto it = open.panel->images.find(control.field);
    std::string name = it == open.panel->images.end() ? std::string() : it->second;
    std::optional<ui::Image> image;
    if (shows_picture(name))
        image = ui::read_image(files::os_path(install_folder() + control.folder + name));
    open.window->set_image(control.id, std::move(image));
}

// Image names are kept with the loaded panel, so they can be set before its window opens and are
// shown by open_window. Other values live in the window alone: without one, a set has no effect
// and a get answers an empty value, both with k_ok.
std::int32_t Library::field(FunctionCode code, std::span<char> block) {
    int number = get_word(block, field_block::field_id);
    Loaded* owner = nullptr;
    const PanelControl* control = nullptr;
    // Open windows are searched before loaded panels, the latest first in each, so a number used
    // on several panels means the one opened last.
    for (auto it = m_windows.rbegin(); !control && it != m_windows.rend(); ++it)
        if ((control = control_of_field((*it)->panel->panel, number)))
            owner = (*it)->panel;
    for (auto it = m_loaded.rbegin(); !control && it != m_loaded.rend(); ++it)
        if ((control = control_of_field((*it)->panel, number)))
            owner = it->get();
    if (!control) {
        put_word(block, field_block::status, k_no_such_field);
        return k_no_such_field;
    }
    OpenWindow* open = window_of(*owner);
    if (code == FunctionCode::get_field) {
        std::string value;
        if (control->kind == ui::ControlKind::image)
            value = owner->images[control->field];
        else if (open)
            value = ui::windows_1252_from_utf8(open->window->text(control->id)).value_or("");
        records::put_text(block, field_block::value, value);
    } else if (control->kind == ui::ControlKind::image) {
        // The name must be stored first, because show_image looks it up there.
        owner->images[control->field] =
            image_name(records::get_text(view(block), field_block::value));
        if (open)
            show_image(*open, *control);
    } else if (open) {
        // The text goes to the window and not into the panel's data, so the next show replaces it
        // if the control has data of its own.
        open->window->set_text(control->id, ui::utf8_from_1252(records::trimmed(records::get_text(
                                                view(block), field_block::value))));
    }
    put_word(block, field_block::status, k_ok);
    return k_ok;
}

// The block names no panel: the call goes to the panel loaded last among those with an embedded
// control, whether its window is open or not.
std::int32_t Library::activex(FunctionCode code, std::span<char> block) {
    Loaded* owner = nullptr;
    for (auto it = m_loaded.rbegin(); !owner && it != m_loaded.rend(); ++it)
        if ((*it)->embedded)
            owner = it->get();
    std::int32_t status = k_no_embedded_control;
    if (owner) {
        std::string member(records::trimmed(records::get_text(view(block), activex_block::member)));
        std::int16_t kind = get_word(block, activex_block::kind);
        if (code == FunctionCode::activex_set) {
            status = owner->embedded->set(member, kind,
                                          records::get_text(view(block), activex_block::value));
            OpenWindow* open = window_of(*owner);
            // Only a method changes the rows, so setting a property needs no refresh. If no window
            // is open yet, open_window shows the rows later.
            if (status == k_ok && open && kind == activex_block::k_method)
                owner->embedded->show(*open->window);
        } else {
            std::string value;
            status = owner->embedded->get(member, kind, value);
            // After a failed get the block's value bytes stay as they were.
            if (status == k_ok)
                records::put_text(block, activex_block::value, value);
        }
    }
    put_word(block, activex_block::status, status);
    return status;
}

} // namespace vuro::panels
