#include "platform/print/micr_glyphs.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace vuro::print {

namespace {

// The glyphs as grid pictures, top row first; "#" is ink. E-13B strokes are heavier in the
// lower part of the digits, which the pictures follow.
struct Picture {
    char c;
    std::array<std::string_view, k_micr_rows> rows;
};

constexpr Picture k_pictures[] = {
    {'0',
     {".#####.", ".#...#.", ".#...#.", ".#...#.", "##...##", "##...##", "##...##", "##...##",
      ".#####."}},
    {'1',
     {".###...", "...#...", "...#...", "...#...", "...##..", "...##..", "...##..", "..####.",
      "..####."}},
    {'2',
     {".#####.", ".....#.", ".....#.", ".....#.", ".#####.", ".##....", ".##....", ".##....",
      ".######"}},
    {'3',
     {".####..", "....#..", "....#..", ".#####.", ".....##", ".....##", ".....##", ".....##",
      ".######"}},
    {'4',
     {".#.....", ".#.....", ".#.....", ".#..##.", ".#..##.", ".######", "....##.", "....##.",
      "....##."}},
    {'5',
     {".#####.", ".#.....", ".#.....", ".#####.", ".....##", ".....##", ".....##", ".....##",
      ".######"}},
    {'6',
     {".#.....", ".#.....", ".#.....", ".#.....", ".######", ".##..##", ".##..##", ".##..##",
      ".######"}},
    {'7',
     {".######", ".....#.", ".....#.", "....#..", "....#..", "...##..", "...##..", "...##..",
      "...##.."}},
    {'8',
     {"..###..", "..#.#..", "..#.#..", ".#####.", ".##.##.", ".##.##.", ".##.##.", ".##.##.",
      ".#####."}},
    {'9',
     {".#####.", ".#...#.", ".#...#.", ".#####.", ".....##", ".....##", ".....##", ".....##",
      ".....##"}},
    // Transit: a bar and two squares beside it.
    {'A',
     {"##.....", "##...##", "##...##", "##.....", "##.....", "##.....", "##...##", "##...##",
      "##....."}},
    // Amount: a bar between a high and a low square.
    {'B',
     {"##.#...", "##.#...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#.##",
      "...#.##"}},
    // On-us: two bars and a low square.
    {'C',
     {"##.##..", "##.##..", "##.##..", "##.##..", "##.##..", "##.##..", ".......", ".....##",
      ".....##"}},
    // Dash: three squares across the middle.
    {'D',
     {".......", ".......", ".......", "##.##.#", "##.##.#", "##.##.#", ".......", ".......",
      "......."}},
};

// One rectangle per run of ink in a row, joined with the runs of the same columns in the rows
// below it.
std::vector<GlyphRect> outline(const Picture& picture) {
    std::vector<GlyphRect> rects;
    std::vector<bool> taken(k_micr_rows * k_micr_columns, false);
    for (int row = 0; row < k_micr_rows; ++row) {
        std::string_view line = picture.rows[static_cast<std::size_t>(row)];
        for (int col = 0; col < k_micr_columns; ++col) {
            if (line[static_cast<std::size_t>(col)] != '#' || taken[row * k_micr_columns + col])
                continue;
            int end = col;
            while (end < k_micr_columns && line[static_cast<std::size_t>(end)] == '#')
                ++end;
            const std::string_view run =
                line.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(end - col));
            auto same_run = [&](int r) {
                std::string_view below = picture.rows[static_cast<std::size_t>(r)];
                return below.substr(static_cast<std::size_t>(col), run.size()) == run &&
                       (col == 0 || below[static_cast<std::size_t>(col - 1)] != '#') &&
                       (end == k_micr_columns || below[static_cast<std::size_t>(end)] != '#');
            };
            int last = row;
            while (last + 1 < k_micr_rows && same_run(last + 1))
                ++last;
            for (int r = row; r <= last; ++r)
                for (int c = col; c < end; ++c)
                    taken[r * k_micr_columns + c] = true;
            rects.push_back({col, k_micr_rows - 1 - last, end - col, last - row + 1});
            col = end;
        }
    }
    return rects;
}

struct GlyphTable {
    std::array<std::vector<GlyphRect>, 256> glyphs;
    GlyphTable() {
        for (const Picture& picture : k_pictures)
            glyphs[static_cast<unsigned char>(picture.c)] = outline(picture);
    }
};

} // namespace

std::span<const GlyphRect> micr_glyph(char c) {
    static const GlyphTable k_table;
    return k_table.glyphs[static_cast<unsigned char>(c)];
}

} // namespace vuro::print
