// E-13B MICR characters drawn from our own outline table: the digits and the four symbols,
// each a set of filled rectangles on the E-13B design grid of 0.013 inch, 7 units wide and 9
// high (0.091 by 0.117 inch), centred in a character cell of 1/8 inch.
//
// In a page image the symbols are letters: "A" transit, "B" amount, "C" on-us, "D" dash.
#pragma once

#include <span>

namespace vuro::print {

// A rectangle of a glyph in grid units; y counts up from the bottom of the character.
struct GlyphRect {
    int x;
    int y;
    int width;
    int height;
};

inline constexpr int k_micr_grid_mils = 13;
inline constexpr int k_micr_columns = 7;
inline constexpr int k_micr_rows = 9;
inline constexpr int k_micr_pitch_mils = 125; // 8 characters to the inch
// The invisible copy of the MICR line: a size whose characters stand about as high as the
// E-13B ones, spaced to the MICR pitch.
inline constexpr double k_micr_text_size = 9;

// The rectangles of a MICR character; empty for a blank and for characters that E-13B has
// not (they print nothing).
std::span<const GlyphRect> micr_glyph(char c);

} // namespace vuro::print
