#include "platform/ui/fltk/grid.hpp"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace vuro::ui::fltk {

namespace {

constexpr int k_cell_padding = 4;
const Fl_Color k_selection = fl_rgb_color(49, 106, 197);
const Fl_Color k_selection_unfocused = fl_rgb_color(205, 205, 205);

Fl_Align alignment(const GridColumn& column) {
    return (column.right_aligned ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT) | FL_ALIGN_CLIP;
}

// Cell texts are data: drawn as they are, without FLTK's "@" symbols.
void draw_text(const std::string& text, int x, int y, int w, int h, Fl_Align align) {
    fl_draw(text.c_str(), x + k_cell_padding, y, w - 2 * k_cell_padding, h, align, nullptr, 0);
}

} // namespace

GridTable::GridTable(const Rect& at, std::vector<GridColumn> columns, const Look& look)
    : Fl_Table(at.x, at.y, at.w, at.h), m_columns(std::move(columns)),
      m_hidden(m_columns.size(), false), m_look(look) {
    end();
    box(FL_DOWN_FRAME);
    color(m_look.background.value_or(FL_WHITE));
    const int line = m_look.font.size + 8;
    col_header(1);
    col_header_height(line + 2);
    row_header(0);
    row_height_all(line);
    cols(static_cast<int>(m_columns.size()));
    rows(0);
    fit_columns();
}

void GridTable::set_rows(std::vector<Row> rows_now) {
    m_rows = std::move(rows_now);
    m_cursor.reset();
    m_selected.reset();
    rows(static_cast<int>(m_rows.size()));
    row_height_all(m_look.font.size + 8);
    fit_columns();
    row_position(0);
    redraw();
}

void GridTable::set_column_visible(std::size_t column, bool visible) {
    if (column >= m_columns.size() || m_hidden[column] == !visible)
        return;
    m_hidden[column] = !visible;
    fit_columns();
    redraw();
}

void GridTable::fit_columns() {
    // The last column takes the width that the others and the scroll bar (when the rows need
    // one) leave, so that no column is cut and no horizontal scroll bar is needed.
    const int rows_h = static_cast<int>(m_rows.size()) * (m_look.font.size + 8);
    const bool scrolls = col_header_height() + rows_h > h() - Fl::box_dh(box());
    int left = w() - Fl::box_dw(box()) - (scrolls ? Fl::scrollbar_size() : 0);
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const bool last = c + 1 == m_columns.size();
        const int width = m_hidden[c] ? 0 : m_columns[c].width;
        col_width(static_cast<int>(c), last ? std::max(width, left) : width);
        left -= width;
    }
}

void GridTable::set_cursor(std::optional<std::size_t> cursor_row,
                           std::optional<std::size_t> selected_row) {
    auto in_range = [&](std::optional<std::size_t> row) {
        return row && *row < m_rows.size() ? row : std::nullopt;
    };
    m_cursor = in_range(cursor_row);
    m_selected = in_range(selected_row);
    if (m_cursor) {
        int first = 0, last = 0, left = 0, right = 0;
        visible_cells(first, last, left, right);
        const int row = static_cast<int>(*m_cursor);
        if (row < first || row > last)
            row_position(row);
    }
    redraw();
}

void GridTable::move_to(long row) {
    if (m_rows.empty())
        return;
    row = std::clamp<long>(row, 0, static_cast<long>(m_rows.size()) - 1);
    m_cursor = m_selected = static_cast<std::size_t>(row);
    int first = 0, last = 0, left = 0, right = 0;
    visible_cells(first, last, left, right);
    // The last visible row may be cut; keep the cursor row whole.
    if (row <= first) {
        row_position(static_cast<int>(row));
    } else if (row >= last) {
        row_position(std::max(0, static_cast<int>(row) - (last - first) + 1));
    }
    redraw();
    if (on_select)
        on_select();
}

int GridTable::handle(int event) {
    switch (event) {
    case FL_PUSH: {
        int row = 0, column = 0;
        ResizeFlag resize = RESIZE_NONE;
        if (cursor2rowcol(row, column, resize) != CONTEXT_CELL)
            break;
        if (Fl::focus() != this)
            take_focus();
        move_to(row);
        if (Fl::event_clicks() > 0 && on_choose)
            on_choose();
        return 1;
    }
    case FL_KEYBOARD: {
        const long at = m_cursor ? static_cast<long>(*m_cursor) : -1;
        int first = 0, last = 0, left = 0, right = 0;
        visible_cells(first, last, left, right);
        const long page = std::max(1, last - first);
        switch (Fl::event_key()) {
        case FL_Up:
            move_to(at < 0 ? 0 : at - 1);
            return 1;
        case FL_Down:
            move_to(at + 1);
            return 1;
        case FL_Page_Up:
            move_to(at - page);
            return 1;
        case FL_Page_Down:
            move_to(at < 0 ? page : at + page);
            return 1;
        case FL_Home:
            move_to(0);
            return 1;
        case FL_End:
            move_to(static_cast<long>(m_rows.size()) - 1);
            return 1;
        default:
            return 0;
        }
    }
    case FL_FOCUS:
    case FL_UNFOCUS:
        redraw();
        return 1;
    default:
        break;
    }
    return Fl_Table::handle(event);
}

void GridTable::draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) {
    switch (context) {
    case CONTEXT_STARTPAGE:
        fl_font(fl_face(m_look.font), m_look.font.size);
        return;
    case CONTEXT_COL_HEADER: {
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, FL_BACKGROUND_COLOR);
        fl_color(FL_FOREGROUND_COLOR);
        const GridColumn& spec = m_columns[static_cast<std::size_t>(column)];
        draw_text(spec.title, x, y, w, h, alignment(spec));
        fl_pop_clip();
        return;
    }
    case CONTEXT_CELL: {
        const auto at = static_cast<std::size_t>(row);
        const bool selected = m_selected && *m_selected == at;
        // The selected row is blue while the list has the keyboard, grey otherwise.
        const Fl_Color selection = Fl::focus() == this ? k_selection : k_selection_unfocused;
        const Fl_Color ground = selected ? selection : color();
        fl_push_clip(x, y, w, h);
        fl_color(ground);
        fl_rectf(x, y, w, h);
        fl_color(selected ? fl_contrast(m_look.foreground, ground) : m_look.foreground);
        const Row& shown = m_rows[at];
        const auto c = static_cast<std::size_t>(column);
        if (c < shown.cells.size())
            draw_text(shown.cells[c], x, y, w, h, alignment(m_columns[c]));
        fl_color(fl_color_average(FL_BACKGROUND_COLOR, ground, 0.35f));
        fl_line(x + w - 1, y, x + w - 1, y + h - 1);
        if (m_cursor && *m_cursor == at && Fl::focus() == this) {
            fl_color(fl_contrast(FL_BLACK, ground));
            fl_line_style(FL_DOT);
            fl_line(x, y, x + w - 1, y);
            fl_line(x, y + h - 1, x + w - 1, y + h - 1);
            if (column == 0)
                fl_line(x, y, x, y + h - 1);
            if (column == cols() - 1)
                fl_line(x + w - 1, y, x + w - 1, y + h - 1);
            fl_line_style(0);
        }
        fl_pop_clip();
        return;
    }
    default:
        return;
    }
}

} // namespace vuro::ui::fltk
