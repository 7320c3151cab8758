// The MICR line where a sorter and a check-stock gauge look for it, measured on the rendered
// page: positions count 1/8-inch cells from the check's right edge, position 1 ending 5/16 inch
// from it, and the E-13B characters stand 3/16 inch above the check's bottom edge.
#include "platform/print/print_library.hpp"
#include "print_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace vuro::print {
namespace {

using namespace testing;

constexpr int k_dpi = 600;
constexpr double k_cell = 0.125;
constexpr double k_first_cell_end = 0.3125; // position 1's right edge, from the right edge
constexpr double k_band_above_bottom = 0.1875;
constexpr double k_character_height = 0.117;

// The line of a check page: first segment (22), transit, routing (9), transit, third segment
// (31); every character inks.
const std::string k_line = "0123456789D0123456789C"
                           "A071000013A"
                           "1234567890C1234567890B123456789";

struct Ink {
    std::map<int, std::pair<double, double>> cells; // position -> leftmost, rightmost ink
    double top = 1e9;
    double bottom = -1e9;
};

// The ink of one page between `top` and `bottom` (inches from the page's top), by MICR
// position on a page `width` inches wide.
Ink ink_of_band(const std::filesystem::path& pdf, int page, double width, double top,
                double bottom) {
    TempFolder folder;
    const std::string stem = (folder.path() / "band").string();
    const int y0 = static_cast<int>(top * k_dpi);
    const int rows = static_cast<int>((bottom - top) * k_dpi);
    EXPECT_EQ(run_tool({"pdftoppm", "-gray", "-r", std::to_string(k_dpi), "-f",
                        std::to_string(page), "-l", std::to_string(page), "-x", "0", "-y",
                        std::to_string(y0), "-W", std::to_string(static_cast<int>(width * k_dpi)),
                        "-H", std::to_string(rows), "-singlefile", pdf.string(), stem})
                  .exit_code,
              0);
    const GrayPicture picture = read_gray_picture(stem + ".pgm");
    EXPECT_GT(picture.height, 0);
    Ink ink;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.dark(x, y))
                continue;
            const double at = (x + 0.5) / k_dpi;
            const int position =
                static_cast<int>(std::floor((width - k_first_cell_end - at) / k_cell)) + 1;
            auto [cell, fresh] = ink.cells.try_emplace(position, at, at);
            cell->second.first = std::min(cell->second.first, at);
            cell->second.second = std::max(cell->second.second, at);
            ink.top = std::min(ink.top, top + (y + 0.5) / k_dpi);
            ink.bottom = std::max(ink.bottom, top + (y + 0.5) / k_dpi);
        }
    return ink;
}

TEST(MicrLine, StandsInPositions65To2WithTransitSymbolsIn43And33) {
    struct Case {
        const char* form;
        double check_bottom; // inches from the page's top
    };
    for (const Case& c :
         {Case{"MCRVSN", 22.0 / 3}, Case{"MCRVN2", 22.0 / 3}, Case{"BLNCHK3", 11.0}}) {
        SCOPED_TRACE(c.form);
        Installation installation;
        PrintLibrary library(installation.options("pdf"));
        std::string without_transit = k_line;
        for (char& ch : without_transit)
            if (ch == 'A')
                ch = ' ';
        std::vector<char> job = make_job_block(), printer = make_printer_block();
        ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
        ASSERT_EQ(library.call(FunctionCode::choose_printer, printer), 0);
        for (const std::string& line : {k_line, without_transit}) {
            std::vector<char> page = make_page_block(c.form, {{"micr", line}});
            ASSERT_EQ(library.call(FunctionCode::print_page, page), 0);
        }
        std::vector<char> empty = make_empty_block();
        ASSERT_EQ(library.call(FunctionCode::end_job, empty), 0);
        ASSERT_FALSE(library.outputs().empty());
        const std::filesystem::path pdf = library.outputs().back();

        const double width = 8.5;
        const double baseline = c.check_bottom - k_band_above_bottom;
        const double top = baseline - k_character_height - 0.1, bottom = baseline + 0.1;
        const Ink line = ink_of_band(pdf, 1, width, top, bottom);
        std::set<int> positions;
        for (const auto& [position, extent] : line.cells) {
            positions.insert(position);
            // Each character inside its own cell.
            const double cell_right = width - k_first_cell_end - (position - 1) * k_cell;
            EXPECT_GT(extent.first, cell_right - k_cell) << "position " << position;
            EXPECT_LT(extent.second, cell_right) << "position " << position;
        }
        std::set<int> expected;
        for (int p = 2; p <= 65; ++p)
            expected.insert(p);
        EXPECT_EQ(positions, expected);
        EXPECT_NEAR(line.bottom, baseline, 2.0 / k_dpi);
        EXPECT_NEAR(line.top, baseline - k_character_height, 2.0 / k_dpi);

        std::set<int> transit = positions;
        for (const auto& [position, extent] : ink_of_band(pdf, 2, width, top, bottom).cells)
            transit.erase(position);
        EXPECT_EQ(transit, (std::set<int>{33, 43}));
    }
}

} // namespace
} // namespace vuro::print
