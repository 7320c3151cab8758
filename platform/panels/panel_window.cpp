/*
 * Translates panels into what the window toolkit takes, without keeping any state. panel_window
 * builds the window's description from the panel alone, with placement for its position; the grid
 * functions work later, on the data and state areas, and share cell_hidden, so that a hidden cell
 * means the same to both. State positions count from 1, data offsets from 0.
 */
#include "platform/panels/panel_window.hpp"

#include "platform/ui/text.hpp"
#include "records/codec.hpp"

#include <algorithm>

namespace vuro::panels {

// Row 20, column 10 gives x 40, y 40. On a screen 800 wide, a panel of 560 starts at 240 at the
// most.
ui::Rect placement(const Panel& panel, int row, int column, ui::ScreenSize screen) {
    auto clamp = [](int at, int size, int room) {
        // For a panel larger than the screen, room - size is negative; the max turns it into 0,
        // which std::clamp needs as an upper bound not below the lower, and the top left corner
        // stays visible.
        return std::clamp(at, 0, std::max(0, room - size));
    };
    return {clamp(4 * column, panel.width, screen.width),
            clamp(2 * row, panel.height, screen.height), panel.width, panel.height};
}

ui::WindowSpec panel_window(const Panel& panel, std::string title, int row, int column,
                            ui::ScreenSize screen) {
    ui::WindowSpec spec;
    spec.name = panel.name;
    spec.title = std::move(title);
    spec.inner = placement(panel, row, column, screen);
    for (const PanelControl& control : panel.controls) {
        ui::ControlSpec c;
        c.id = control.id;
        c.kind = control.kind;
        c.at = control.at;
        c.text = control.text;
        c.group = control.in;
        c.mono = control.mono;
        c.choices = control.choices;
        if (control.kind == ui::ControlKind::button)
            c.alias = std::to_string(control.key);
        if (control.kind == ui::ControlKind::edit) {
            c.windows_1252 = true;
            c.digits_only = control.digits;
            // The width of the data range limits the input; 0 is passed when there is no range.
            c.max_length = control.data ? control.data->width : 0;
        }
        // No state area is at hand here, so hidden columns are included.
        for (const GridColumn& cells : control.columns)
            c.columns.push_back({cells.title, cells.pixels, cells.amount});
        spec.controls.push_back(std::move(c));
    }
    return spec;
}

const PanelControl* control_of_field(const Panel& panel, int field) {
    // Field 0 marks controls without a number, so asking for 0 yields null, not the first such
    // control.
    for (const PanelControl& control : panel.controls)
        if (field != 0 && control.field == field)
            return &control;
    return nullptr;
}

char state_letter(std::span<const char> states, std::size_t position) {
    return position >= 1 && position <= states.size() ? states[position - 1] : ' ';
}

std::string edited_amount(std::string_view digits) {
    std::string_view text = records::trimmed(digits);
    // Blank text skips the parser and stays blank.
    const std::optional<std::int64_t> cents =
        text.empty() ? std::nullopt : records::parse_signed_digits(text);
    if (!cents)
        return std::string(text);
    // The sign is set apart, because -5 / 100 is 0 and would lose the minus.
    const std::int64_t magnitude = *cents < 0 ? -*cents : *cents;
    return (*cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
           records::digits_text(magnitude % 100, 2);
}

namespace {

// Whether the state of row r's cell in column c hides it.
bool cell_hidden(const PanelControl& grid, std::span<const char> states, std::size_t r,
                 std::size_t c) {
    // With state 5 and 3 states per row, row 2, column 1 looks at position 5 + 2 * 3 + 1 = 12.
    // Columns from states_per_row on have no state and are not hidden.
    return grid.state != 0 && c < grid.states_per_row &&
           state_letter(states, grid.state + r * grid.states_per_row + c) == 'h';
}

} // namespace

bool column_hidden(const PanelControl& grid, std::size_t column, std::span<const char> states) {
    for (std::size_t r = 0; r < grid.rows; ++r)
        if (!cell_hidden(grid, states, r, column))
            return false;
    // Without rows nothing is hidden, so the column stays.
    return grid.rows > 0;
}

std::vector<ui::Row> grid_rows(const PanelControl& grid, std::span<const char> data,
                               std::span<const char> states) {
    std::vector<ui::Row> rows;
    for (std::size_t r = 0; r < grid.rows; ++r) {
        std::size_t start = r * grid.row_width;
        // Stops at the first row that is not there in full: 100 bytes with row_width 40 give two
        // rows.
        if (start + grid.row_width > data.size())
            break;
        ui::Row row;
        for (std::size_t c = 0; c < grid.columns.size(); ++c) {
            const GridColumn& column = grid.columns[c];
            std::string_view cell(data.data() + start + column.at, column.width);
            if (cell_hidden(grid, states, r, c))
                cell = {};
            std::string shown =
                column.amount ? edited_amount(cell) : std::string(records::trimmed(cell));
            // Converted last, since trimming and editing work on the area's single-byte
            // characters.
            row.cells.push_back(ui::utf8_from_1252(shown));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vuro::panels
