// The list of the window back end: rows in titled columns, a cursor row that the keyboard
// moves and a selected row (the two move together, as in a list box), a double click on a row.
#pragma once

#include "platform/ui/fltk/style.hpp"
#include "platform/ui/toolkit.hpp"

#include <FL/Fl_Table.H>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vuro::ui::fltk {

class GridTable : public Fl_Table {
  public:
    GridTable(const Rect& at, std::vector<GridColumn> columns, const Look& look);

    void set_rows(std::vector<Row> rows);
    // A hidden column takes no width; the others keep theirs.
    void set_column_visible(std::size_t column, bool visible);
    const std::vector<Row>& rows_shown() const { return m_rows; }
    // Rows are 0-based; a row that is not there counts as none.
    void set_cursor(std::optional<std::size_t> cursor_row, std::optional<std::size_t> selected_row);
    std::optional<std::size_t> cursor_row() const { return m_cursor; }
    std::optional<std::size_t> selected_row() const { return m_selected; }

    // Called when the user moves the selection, and when a row is double-clicked.
    std::function<void()> on_select;
    std::function<void()> on_choose;

    int handle(int event) override;

  protected:
    void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override;

  private:
    void move_to(long row);
    void fit_columns();

    std::vector<GridColumn> m_columns;
    std::vector<bool> m_hidden;
    std::vector<Row> m_rows;
    std::optional<std::size_t> m_cursor;
    std::optional<std::size_t> m_selected;
    Look m_look;
};

} // namespace vuro::ui::fltk
