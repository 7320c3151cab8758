// The host's two desktop databases as SQLite files ("MASTER\VUROCHK.MDB" with ENDORSETBL,
// "MASTER\VURO025.MDB" with MSTBANKTBL): the tables' schema, and their rows as JSON lines,
// one object a row with the column names as keys (text columns take strings, whole-number
// columns numbers, either may be null; a key left out is NULL, or assigned for the row key).
#pragma once

#include <istream>
#include <ostream>
#include <string_view>

namespace vuro::hostdata {

// Replaces the rows of `table` in the database file `host_path` by the lines, in one
// transaction; the file and the table are created when missing. Throws Error at a bad line,
// an unknown table or column, or a database that cannot be written.
void load_table(std::string_view host_path, std::string_view table, std::istream& lines);

// Writes the rows of `table` in row-key order, every column in table order.
void dump_table(std::string_view host_path, std::string_view table, std::ostream& out);

} // namespace vuro::hostdata
