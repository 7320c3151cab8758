/*
 * Runs shown_lines over message box texts and compares what would be shown, naming a failing case
 * by its first line.
 */
#include "platform/ui/toolkit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuro::ui {
namespace {

TEST(BoxLines, TheLineMarkerTrailingBlanksAndBlankLastLinesAreNotShown) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> shown;
    };
    // Just one leading "[" goes, so "[[x]" gives "[x]", and blank lines are dropped only at the
    // end, so "[" before "[second" stays as an empty line.
    const Case cases[] = {
        {{"[OK to delete ?      ", "[     "}, {"OK to delete ?"}},
        {{"[Account not on file", "[G/L 10100"}, {"Account not on file", "G/L 10100"}},
        {{" Program SUMBRO   file error.  ", " File = COAFIL    Error = 9\\068"},
         {" Program SUMBRO   file error.", " File = COAFIL    Error = 9\\068"}},
        {{"[[x] and a [", "["}, {"[x] and a ["}},
        {{"[", "[second"}, {"", "second"}},
        {{"Installed.", ""}, {"Installed."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown_lines({"[SY - VURO MESSAGE]", c.lines}), c.shown) << c.lines.front();
}

} // namespace
} // namespace vuro::ui
