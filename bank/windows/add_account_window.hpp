// The add-account window ADDACT: one G/L account of the chart entered or changed, opened again
// after each save until the user leaves it.
#pragma once

#include "bank/chart/add_account.hpp"

namespace vuro::bank {

// Runs the window again and again until it is left (Esc, its close box or the leave button)
// or its panel is not available. Needs the chart open I-O; the ranges serve the proposals.
void add_account_loop(chart::ChartFiles& chart, const chart::ChartRanges& ranges);

} // namespace vuro::bank
