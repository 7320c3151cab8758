// BRWCOA.DAT, the browse copy of the chart of accounts (description and number of every
// account) that the account browse control lists.
#pragma once

#include "bank/chart/chart_files.hpp"
#include "platform/files/status.hpp"

#include <string>
#include <string_view>

namespace vuro::bank::chart {

// Makes sure BRWCOA.DAT can be opened, and leaves it closed. A file that is missing or is not
// a usable data file ("35", "39", "30") is rebuilt from the chart, which must be open: the
// new file is written beside it and put in its place in one step, so a reader sees the old
// file or the whole new one. "00" when the file is usable; any other status (the file in use
// elsewhere, a rebuild that could not finish) leaves it as it was and is the answer.
files::FileStatus check_browse_file(ChartFiles& chart);

// The browse record of a chart record: description, account number, "-", spaces.
std::string browse_record_of(std::string_view coafil_record);

// Writes or replaces the browse record of the chart record in the record area, and makes its
// account the default account (the sub-account "000" without sub-accounts). A browse file that
// does not open gets no record; nothing is reported.
void write_browse_record(ChartFiles& chart);

// Sets the default account's main account and sub-account around its separator.
void set_default_account(ChartFiles& chart, std::string_view gl_account);

// The default account as the browse control receives it, formatted in place: blank unless
// the main account is five digits other than "00000"; with sub-accounts "MMMMM-SSS" (a
// sub-account that is not digits sends "000"), without them "MMMMM" and spaces.
std::string format_default_account(std::string& default_account, bool sub_accounts);

} // namespace vuro::bank::chart
