// The widgets of the window back end, one class per control kind, behind one interface that
// the window speaks to by control. A control's FLTK widgets belong to its window, which
// deletes them; the control object keeps only what the widgets point at (text buffers,
// pictures), so the window's widgets go first.
#pragma once

#include "platform/ui/toolkit.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Fl_Widget;

namespace vuro::ui::fltk {

// What a control's widgets report to their window.
class ControlEvents {
  public:
    virtual ~ControlEvents() = default;
    virtual void button_pressed(const ControlSpec& control) = 0;
    virtual void check_clicked(const ControlSpec& control) = 0;
    virtual void row_chosen(const ControlSpec& control) = 0; // a double click on a grid row
    virtual void finished(const ControlSpec& control, std::string value) = 0;
};

class Control {
  public:
    explicit Control(const ControlSpec& spec) : m_spec(spec) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlSpec& spec() const { return m_spec; }
    // The widget that stands for the control in the window.
    virtual Fl_Widget* widget() const = 0;
    // The widget that takes the keyboard when the control has the cursor.
    virtual Fl_Widget* focus_widget() const { return widget(); }

    virtual void set_text(std::string_view) {}
    virtual std::string text() const { return {}; }
    virtual void set_checked(bool) {}
    virtual bool checked() const { return false; }
    virtual void set_rows(std::vector<Row>) {}
    virtual void set_column_visible(std::size_t, bool) {}
    virtual void set_rows_cursor(std::optional<std::size_t>, std::optional<std::size_t>) {}
    virtual std::optional<std::size_t> cursor_row() const { return std::nullopt; }
    virtual std::optional<std::size_t> selected_row() const { return std::nullopt; }
    virtual std::size_t row_count() const { return 0; }
    // Selects the whole text of a field, so that typing replaces it.
    virtual void select_all() {}
    // An embedded list's answer for its selected row, nullopt for none.
    virtual std::optional<std::string> selected_answer() const { return std::nullopt; }
    virtual void set_image(std::optional<Image>) {}
    virtual const std::optional<Image>* image() const { return nullptr; }

    // Shows or hides the control and lets it take input or not: `usable` false greys it out
    // (a disabled control), `protect` keeps it shown as it is but takes no input.
    virtual void apply(bool visible, bool usable, bool protect);

  private:
    const ControlSpec& m_spec;
};

// The widget that shows a control; `spec` and `window` stay alive as long as the widget.
std::unique_ptr<Control> make_control(const ControlSpec& spec, const WindowSpec& window,
                                      ControlEvents& events);

} // namespace vuro::ui::fltk
