#include "frame/dialog.hpp"

#include "frame/panel_calls.hpp"
#include "records/codec.hpp"

#include <algorithm>

namespace vuro::frame {

namespace cb = panels::converse_block;
namespace wb = panels::window_block;

namespace {

// The converse mode as the library takes it: "n", "1", "k", "s", "c", "a" for 1 to 6.
char mode_character(std::uint8_t mode) {
    // Mode 3, for example, gives 'k'; 0 and anything above 6 give a null, the ordinary converse.
    constexpr char k_modes[] = {'n', '1', 'k', 's', 'c', 'a'};
    return mode >= 1 && mode <= 6 ? k_modes[mode - 1] : '\0';
}

// Zeroes the window block from the panel id to its end, ahead of naming a panel in it.
void clear_window_block(std::array<char, wb::k_length>& window) {
    std::fill(window.begin() + static_cast<std::ptrdiff_t>(wb::panel_id.offset), window.end(),
              '\0');
}

} // namespace

Dialog::Dialog(Frame& frame, std::string_view panel_name, DialogAreas areas)
    : m_frame(frame), m_panel_name(panel_name), m_areas(areas),
      m_block(cb::k_length + areas.data + areas.colours + areas.states, '\0') {
    std::array<char, cb::k_length> initial = cb::initial();
    std::copy(initial.begin(), initial.end(), m_block.begin());
    panels::put_word(m_block, cb::data_length, static_cast<std::int32_t>(areas.data));
    panels::put_word(m_block, cb::colour_length, static_cast<std::int32_t>(areas.colours));
    panels::put_word(m_block, cb::state_length, static_cast<std::int32_t>(areas.states));
}

std::span<char> Dialog::converse_block() {
    return std::span<char>(m_block).first(cb::k_length);
}
std::span<char> Dialog::data() {
    return std::span<char>(m_block).subspan(cb::k_length, m_areas.data);
}
std::span<char> Dialog::colours() {
    return std::span<char>(m_block).subspan(cb::k_length + m_areas.data, m_areas.colours);
}
std::span<char> Dialog::states() {
    return std::span<char>(m_block).subspan(cb::k_length + m_areas.data + m_areas.colours,
                                            m_areas.states);
}
std::int16_t Dialog::key() const {
    return panels::get_word(m_block, cb::key);
}
void Dialog::set_key(std::int32_t key) {
    panels::put_word(m_block, cb::key, key);
}
std::int16_t Dialog::cursor_field() const {
    return panels::get_word(m_block, cb::cursor);
}
void Dialog::set_cursor_field(std::int32_t field) {
    panels::put_word(m_block, cb::cursor, field);
}
std::int16_t Dialog::selected_row() const {
    return panels::get_word(m_block, cb::selected_row);
}
std::int16_t Dialog::cursor_row() const {
    return panels::get_word(m_block, cb::cursor_row);
}
void Dialog::set_cursor_row(std::int32_t row) {
    panels::put_word(m_block, cb::cursor_row, row);
}

bool Dialog::open_step() {
    if (m_open)
        return true;
    // Wipes the converse block from the key on, and below the areas too, so a reused dialog does
    // not show old data; anything a caller put in the areas before opening is lost.
    std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(cb::key.offset),
              m_block.begin() + cb::k_length, '\0');
    records::put_text(m_block, cb::first_time, "y");
    records::put_text(m_block, cb::panel_name, m_panel_name);
    std::fill(m_block.begin() + cb::k_length, m_block.end(), '\0');
    std::array<char, wb::k_length>& window = m_frame.sp2_window_block;
    clear_window_block(window);
    event = 0;
    panels::put_word(window, wb::parent, parent_id);
    records::put_text(window, wb::name_again, m_panel_name);
    records::put_text(window, wb::open_mark, "x");
    records::put_text(window, wb::name, m_panel_name);
    load_panel(m_frame);
    if (panels::get_word(window, wb::status) != 0) {
        // m_open is still false here, so close_step will not try to close a window for this panel.
        event = 1;
        return false;
    }
    m_open = true;
    get_panel_info(m_frame);
    panel_id = panels::get_word(window, wb::panel_id);
    if (m_areas.data > 0)
        call_panels(m_frame, panels::FunctionCode::set_data, data());
    if (m_areas.colours > 0)
        call_panels(m_frame, panels::FunctionCode::set_colours, colours());
    if (m_areas.states > 0)
        call_panels(m_frame, panels::FunctionCode::set_states, states());
    return true;
}

void Dialog::first_time_setup() {
    records::put_text(m_frame.sp2_window_block, wb::title, window_title());
    place_and_open_window(m_frame, m_panel_name);
}

void Dialog::first_time_step() {
    if (records::get_text(panels::view(m_block), cb::first_time) == "y")
        first_time_setup();
}

void Dialog::converse_step() {
    set_key(0);
    if (put_event) {
        write_event_field();
        put_event = false;
    }
    record_to_panel();
    prepare_converse(m_frame);
    records::put_text(m_block, cb::panel_name, m_panel_name);
    m_block[cb::mode.offset] = mode_character(converse_mode);
    call_panels(m_frame, panels::FunctionCode::converse, m_block);
    if (m_block[cb::first_time.offset] == 'y')
        m_block[cb::first_time.offset] = '\0';
    if (m_block[cb::mode.offset] != '\0') {
        m_block[cb::mode.offset] = '\0';
        converse_mode = 0;
        return;
    }
    if (key() == panels::k_key_rebuild) {
        std::array<char, wb::k_length>& window = m_frame.sp2_window_block;
        clear_window_block(window);
        records::put_text(window, wb::name, m_panel_name);
        get_panel_info(m_frame);
        records::put_text(window, wb::reopen_mark, "n");
        open_window(m_frame);
        return;
    }
    std::int16_t k = key();
    bool changes_field =
        k == panels::k_key_tab || k == panels::k_key_shift_tab || k == panels::k_key_mouse_move;
    last_field = changes_field ? panels::get_word(m_block, cb::field_left) : cursor_field();
    panel_to_record();
    field_exit(last_field);
    if (get_event) {
        read_event_field();
        get_event = false;
    }
}

void Dialog::close_step() {
    if (!m_open)
        return;
    close_window(m_frame);
    m_open = false;
}

void Dialog::run() {
    if (!open_step())
        return;
    while (event != k_end_event) {
        first_time_step();
        // Set on each turn, since converse_step clears both once used.
        if (has_event_field())
            put_event = get_event = true;
        converse_step();
        // A closed window ends the dialog even with a panel event pending: conversing again
        // with a window that is gone would never end.
        if (key() == panels::k_key_closed)
            event = k_end_event;
        else if (!panel_event())
            on_key(key());
    }
    close_step();
}

void Dialog::write_event_field() {
    std::span<char> area = data();
    if (area.size() < 2)
        return;
    // Event 7 is written as "07"; the clamp keeps the number within two digits.
    std::string digits = records::digits_text(std::clamp(event, 0, 99), 2);
    std::copy(digits.begin(), digits.end(), area.end() - 2);
}

void Dialog::read_event_field() {
    std::span<char> area = data();
    if (area.size() < 2)
        return;
    std::optional<std::int64_t> value =
        records::parse_digits(std::string_view(area.data() + area.size() - 2, 2));
    event = value ? static_cast<int>(*value) : 0;
}

} // namespace vuro::frame
