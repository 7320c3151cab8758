// A panel as the window toolkit shows it, and the texts of its controls from the data area.
#pragma once

#include "platform/panels/panel_file.hpp"
#include "platform/ui/toolkit.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vuro::panels {

// The window of the panel at row `row` and column `column` (2 pixels a row, 4 a column from
// the top left of the screen), clamped onto the screen.
ui::WindowSpec panel_window(const Panel& panel, std::string title, int row, int column,
                            ui::ScreenSize screen);
ui::Rect placement(const Panel& panel, int row, int column, ui::ScreenSize screen);

// The panel's control of that field number (not 0), or null.
const PanelControl* control_of_field(const Panel& panel, int field);

// The bytes of the control's data range, or nullopt when it has none or the range does not
// fit an area of that size.
template <class Char>
std::optional<std::span<Char>> data_of(const PanelControl& control, std::span<Char> area) {
    if (!control.data || control.data->offset + control.data->width > area.size())
        return std::nullopt;
    return area.subspan(control.data->offset, control.data->width);
}

// The state letter of a position (1-based) in the area; blank when it has none.
char state_letter(std::span<const char> states, std::size_t position);

// The rows of a grid from its data range: every row, its cells as the columns cut them
// (amounts edited), a cell whose state letter is "h" blank.
std::vector<ui::Row> grid_rows(const PanelControl& grid, std::span<const char> data,
                               std::span<const char> states);
// Whether the column's cell is hidden ("h") in every row: the column is then left out.
bool column_hidden(const PanelControl& grid, std::size_t column, std::span<const char> states);

// Digits with two implied decimals, the sign carried by the last one as in the host's signed
// display, leading zeros suppressed ("00000012345" -> "123.45", "0000001234u" -> "-123.45");
// other text as it stands, trimmed.
std::string edited_amount(std::string_view digits);

} // namespace vuro::panels
