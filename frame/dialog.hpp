// The pattern every dialog follows, built once: the open step (load the panel, hand over the
// areas), the first-time step (place and open the window), the converse step (prepare, put
// the data, converse, take the key, the field left and the data back) and the close step,
// with a driver that converses until the dialog's event is 99. What differs per dialog is in
// the hooks: the panel name and area lengths (constructor), first_time_setup,
// record_to_panel, panel_to_record, field_exit and on_key. The window, null and file blocks
// are the frame's, shared by every dialog; each dialog has its own converse block and areas.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::frame {

struct DialogAreas {
    std::size_t data = 0;
    std::size_t colours = 0;
    std::size_t states = 0;
};

class Dialog {
  public:
    static constexpr int k_end_event = 99;

    Dialog(Frame& frame, std::string_view panel_name, DialogAreas areas);
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // The driver: the open step, then converse until the event is 99, then the close step.
    // Returns at once when the panel cannot be loaded.
    void run();

    // False when the panel could not be loaded (the event is then 1).
    bool open_step();
    void first_time_step();
    void converse_step();
    void close_step();

    // TEST_PANEL_EVENT: an event of the panel (1 to 98) is pending.
    bool panel_event() const { return event >= 1 && event <= 98; }
    bool is_open() const { return m_open; }
    const std::string& panel_name() const { return m_panel_name; }

    // The converse block and the areas behind it.
    std::span<char> converse_block();
    std::span<char> data();
    std::span<char> colours();
    std::span<char> states();
    std::int16_t key() const;
    void set_key(std::int32_t key);
    // The field to put the cursor in at the next converse (+24); after a converse the field
    // the cursor is in.
    std::int16_t cursor_field() const;
    void set_cursor_field(std::int32_t field);
    std::int16_t selected_row() const;
    std::int16_t cursor_row() const;
    // The grid row (from 1) to put the cursor on and select at the next converse.
    void set_cursor_row(std::int32_t row);

    std::int16_t panel_id = 0;
    std::int16_t parent_id = 0;
    int event = 0;
    std::uint8_t converse_mode = 0; // 1-6 make the converse show and return at once
    std::int16_t last_field = 0;
    bool put_event = false; // write `event` into the event field before the next converse
    bool get_event = false; // read it back after

  protected:
    // While the first-time flag is "y" (once per open): by default places and opens the
    // window (place_and_open_window) with the dialog's title.
    virtual void first_time_setup();
    // The title the window opens with; blank: the panel's own.
    virtual std::string window_title() const { return {}; }
    // Before every converse: the record into the data area.
    virtual void record_to_panel() {}
    // After a converse that takes keys (not for a non-zero mode or -9): the data back.
    virtual void panel_to_record() {}
    virtual void field_exit(std::int16_t /*field*/) {}
    // Every key but -5 (which ends the dialog): Enter, Esc, the buttons, -16 ...
    virtual void on_key(std::int16_t /*key*/) {}
    // A panel with an event field keeps it in the last two characters of the data area.
    virtual bool has_event_field() const { return false; }

    Frame& m_frame;

  private:
    void write_event_field();
    void read_event_field();

    std::string m_panel_name;
    DialogAreas m_areas;
    std::vector<char> m_block; // converse block, data, colours, states
    bool m_open = false;
};

} // namespace vuro::frame
