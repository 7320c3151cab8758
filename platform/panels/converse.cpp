// Code 4: show the data and states, wait for the user, answer the key and the fields, and
// write the input controls back into the data area.
#include "platform/panels/library.hpp"

#include "platform/panels/library_state.hpp"
#include "platform/panels/panel_window.hpp"
#include "platform/ui/text.hpp"
#include "records/codec.hpp"

#include <algorithm>
#include <ostream>

namespace vuro::panels {

namespace {

// Compares ids exactly, case included, and the first match wins. The result points into the
// panel's own list, so it holds only while that list is left unchanged; null means the panel has
// no such control.
const PanelControl* control_of(const Panel& panel, std::string_view id) {
    for (const PanelControl& control : panel.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

// The panel's first grid, whose rows the converse block's row words tell of; null for none.
const PanelControl* grid_of(const Panel& panel) {
    for (const PanelControl& control : panel.controls)
        if (control.kind == ui::ControlKind::grid)
            return &control;
    return nullptr;
}

// Turns a toolkit id into the field number the program knows. An empty id and an id the panel
// lacks both give 0, so 0 in the block's cursor words stands for no field.
int field_of(const Panel& panel, std::string_view id) {
    const PanelControl* control = id.empty() ? nullptr : control_of(panel, id);
    return control ? control->field : 0;
}

// Reduces an event to the one word the program branches on. The result is 0 where the panel has no
// key to report: a clicked check box, or a button id that is not on the panel.
std::int16_t key_word(const Panel& panel, const ui::Event& event) {
    switch (event.kind) {
    case ui::EventKind::key:
        switch (event.key) {
        case ui::Key::enter:
            return k_key_enter;
        case ui::Key::escape:
            return k_key_escape;
        case ui::Key::tab:
            return k_key_tab;
        case ui::Key::shift_tab:
            return k_key_shift_tab;
        case ui::Key::f4:
            return k_key_f4;
        }
        break;
    case ui::EventKind::button: {
        const PanelControl* button = control_of(panel, event.control);
        // A button answers with the key number its panel gives it, narrowed to the 16 bits of the
        // block's word.
        return button ? static_cast<std::int16_t>(button->key) : 0;
    }
    case ui::EventKind::cursor_moved:
        return k_key_mouse_move;
    case ui::EventKind::finished:
        return k_key_embedded_finished;
    case ui::EventKind::closed:
        return k_key_closed;
    case ui::EventKind::rebuild:
        return k_key_rebuild;
    case ui::EventKind::check_clicked:
        break;
    }
    return 0;
}

// The control's text in its data range: Windows-1252, cut to the width, space padded.
void write_back(const PanelControl& control, const ui::Window& window, std::span<char> area) {
    // Without a range from data_of nothing is written, and the area keeps the bytes the program
    // sent.
    std::optional<std::span<char>> out = data_of(control, area);
    if (!out)
        return;
    std::string bytes;
    // A check box yields one character, its on or off letter. Text that has no Windows-1252 form
    // yields an empty string, which blanks the field.
    if (control.kind == ui::ControlKind::check)
        bytes = std::string(1, window.checked(control.id) ? control.on : control.off);
    else
        bytes = ui::windows_1252_from_utf8(window.text(control.id)).value_or(std::string());
    // Blanks go in first so that a shorter text leaves no old bytes behind it. In a range of 5,
    // "AB" becomes "AB" and three blanks, and a text of 7 bytes keeps its first 5.
    std::fill(out->begin(), out->end(), ' ');
    std::copy_n(bytes.begin(), std::min(bytes.size(), out->size()), out->begin());
}

} // namespace

// Brings the window in line with the data and the states, control by control: first the content,
// then visibility and protection. It also runs when a window opens and when an area is set, so it
// has to work on a window that already shows something.
void Library::show(OpenWindow& open, std::span<const char> data, std::span<const char> states) {
    ui::Window& window = *open.window;
    for (const PanelControl& control : open.panel->panel.controls) {
        std::optional<std::span<const char>> bytes = data_of(control, data);
        switch (control.kind) {
        case ui::ControlKind::edit:
        case ui::ControlKind::display:
            // A control that declares no data keeps the text it has. One that declares data but
            // gets no range from this area is emptied.
            if (control.data)
                window.set_text(control.id,
                                bytes ? ui::utf8_from_1252(records::trimmed(
                                            std::string_view(bytes->data(), bytes->size())))
                                      : std::string());
            break;
        case ui::ControlKind::check:
            // Only the on letter in the first byte checks the box; a blank, the off letter or a
            // missing range unchecks it.
            if (control.data)
                window.set_checked(control.id,
                                   bytes && !bytes->empty() && (*bytes)[0] == control.on);
            break;
        case ui::ControlKind::grid: {
            // Both positions are read before the rows are replaced and put back afterwards, so a
            // refresh does not lose the user's place in the list.
            std::optional<std::size_t> cursor = window.cursor_row(control.id);
            std::optional<std::size_t> selected = window.selected_row(control.id);
            window.set_rows(control.id,
                            bytes ? grid_rows(control, *bytes, states) : std::vector<ui::Row>{});
            window.set_rows_cursor(control.id, cursor, selected);
            // Each column is set to visible or hidden on every pass, so one that an earlier state
            // hid comes back when its state changes.
            for (std::size_t c = 0; c < control.columns.size(); ++c)
                window.set_column_visible(control.id, c, !column_hidden(control, c, states));
            break;
        }
        case ui::ControlKind::label:
        case ui::ControlKind::group:
        case ui::ControlKind::button:
        case ui::ControlKind::image:
        case ui::ControlKind::embedded:
        case ui::ControlKind::colour_button: // not a kind of the panel files
            break;
        }
        // State number 0 means the control has no state; its visibility and protection stay as
        // they are.
        if (control.state == 0)
            continue;
        // One letter decides both settings: 'h' hides, 'g' protects, and any other letter makes
        // the control visible and usable again.
        char letter = state_letter(states, control.state);
        window.set_visible(control.id, letter != 'h');
        bool protect = letter == 'g';
        // A button has no text to protect, so 'g' disables it instead.
        if (control.kind == ui::ControlKind::button)
            window.set_enabled(control.id, !protect);
        else
            window.set_protected(control.id, protect);
    }
}

// The block holds a header, the data, the colours and the states, one after another. The caller
// must have made sure that the header is there, as call does, because the three lengths are read
// from it first. Too short a block is returned untouched; on the other ways out the status is
// written into the block as well as returned.
std::int32_t Library::converse(std::span<char> block) {
    const std::size_t data_length = records::get_binary(view(block), converse_block::data_length);
    const std::size_t colour_length =
        records::get_binary(view(block), converse_block::colour_length);
    const std::size_t state_length = records::get_binary(view(block), converse_block::state_length);
    // The lengths come from the program and subspan does not check them, so this test has to come
    // first. With 100 bytes of data, 50 of colours and 20 of states, the block needs 170 bytes
    // beyond the header.
    if (block.size() < converse_block::k_length + data_length + colour_length + state_length)
        return k_block_too_short;
    // The data stays writable because the input controls are written back into it. The colours are
    // not read here; their length only serves to find the states behind them.
    std::span<char> data = block.subspan(converse_block::k_length, data_length);
    std::span<const char> states =
        block.subspan(converse_block::k_length + data_length + colour_length, state_length);

    std::string name(records::trimmed(records::get_text(view(block), converse_block::panel_name)));
    OpenWindow* open = window_of(name);
    if (!open) {
        // The dialog loop ends on "window closed"; a key of 0 would converse again forever.
        *m_errors << "panel " << (name.empty() ? "(blank)" : name)
                  << " has no open window to converse with\n";
        put_word(block, converse_block::key, k_key_closed);
        put_word(block, converse_block::status, k_window_not_open);
        return k_window_not_open;
    }
    const Panel& panel = open->panel->panel;
    show(*open, data, states);
    // Any mode byte but NUL asks for a refresh only: the controls were updated above, and the call
    // returns with key 0 without waiting or touching the data.
    if (records::get_text(view(block), converse_block::mode)[0] != '\0') {
        put_word(block, converse_block::key, 0);
        put_word(block, converse_block::status, k_ok);
        return k_ok;
    }
    // A field number that matches no control leaves the cursor where it is.
    if (const PanelControl* cursor =
            control_of_field(panel, get_word(block, converse_block::cursor)))
        open->window->set_cursor(cursor->id);
    // Rows count from 1 in the block and from 0 in the toolkit, so 3 becomes index 2, and 0 or
    // less changes nothing. This must follow show, which puts the old row back.
    if (const std::int16_t row = get_word(block, converse_block::cursor_row); row > 0)
        if (const PanelControl* grid = grid_of(panel))
            open->window->set_rows_cursor(grid->id, row - 1, row - 1);

    ui::Event event = open->window->wait();
    // The answer is stored before the program gets control again, so its next code 81 call can
    // read it.
    if (event.kind == ui::EventKind::finished && open->panel->embedded)
        open->panel->embedded->finished(event.value);

    std::int16_t key = key_word(panel, event);
    int cursor_field = field_of(panel, event.cursor);
    // These three keys mean a move between fields, where the field left differs from the one
    // entered. Tab from field 5 to 6 gives cursor 6 and field_left 5; Enter in field 6 gives 6 for
    // both.
    bool changes_field = key == k_key_tab || key == k_key_shift_tab || key == k_key_mouse_move;
    put_word(block, converse_block::key, key);
    put_word(block, converse_block::cursor, cursor_field);
    put_word(block, converse_block::field_left,
             changes_field ? field_of(panel, event.left) : cursor_field);
    int cursor_row = 0;
    int selected_row = 0;
    // The rows are read after the wait, so they reflect the user's moves. They go back counted
    // from 1, with 0 for no row or no grid.
    if (const PanelControl* grid = grid_of(panel)) {
        auto row = [](std::optional<std::size_t> r) { return r ? static_cast<int>(*r) + 1 : 0; };
        cursor_row = row(open->window->cursor_row(grid->id));
        selected_row = row(open->window->selected_row(grid->id));
    }
    put_word(block, converse_block::cursor_row, cursor_row);
    put_word(block, converse_block::selected_row, selected_row);
    // Only edit fields and check boxes are written back, whichever key ended the wait. The ranges
    // of displays and grids keep what the program sent.
    for (const PanelControl& control : panel.controls)
        if (control.kind == ui::ControlKind::edit || control.kind == ui::ControlKind::check)
            write_back(control, *open->window, data);
    put_word(block, converse_block::status, k_ok);
    return k_ok;
}

} // namespace vuro::panels
