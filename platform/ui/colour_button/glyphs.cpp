// The glyph pictures of the colour bitmap button and the installer's icon, as XPM text: each
// glyph is two 18-pixel images side by side (normal, disabled) on olive, the transparent colour.
#include "platform/ui/colour_button/button.hpp"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace vuro::ui {

namespace {

// The tick serves CHECK, BBCOK and BBCYES; the cross serves CROSS and BBCCANCEL.
const char* const k_check[] = {"36 18 4 1",
                               "  c #00A000",
                               ". c #808000",
                               "X c #808080",
                               "o c #FFFFFF",
                               "....................................",
                               "....................................",
                               "....................................",
                               "..............   ...............XXX.",
                               ".............    ..............XXXXo",
                               "............     .............XXXXXo",
                               "............    ..............XXXXoo",
                               "...........    ..............XXXXoo.",
                               "..   .....    ......XXX.....XXXXoo..",
                               "..    ...    .......XXXX...XXXXoo...",
                               "..     .    ........XXXXX.XXXXoo....",
                               "...        ..........XXXXXXXXoo.....",
                               "....       ...........XXXXXXXo......",
                               ".....     .............XXXXXoo......",
                               "......   ...............XXXoo.......",
                               ".........................ooo........",
                               "....................................",
                               "....................................",
                               nullptr};

// Here the blank is the transparent olive and "." the disabled grey, while in k_check the blank is
// the green and "." the olive. A key has meaning only inside its own array, so rows can't be moved
// between pictures without translating their characters. The white "o" pixels lie to the right of
// and below the grey strokes, which gives the disabled half its engraved look.
const char* const k_cross[] = {"36 18 4 1",
                               "  c #808000",
                               ". c #808080",
                               "X c #D00000",
                               "o c #FFFFFF",
                               "                                    ",
                               "                                    ",
                               "                                    ",
                               "   XXX       XXX     ...       ...  ",
                               "   XXXX     XXXX     ....     ....o ",
                               "   XXXXX   XXXXX     .....   .....o ",
                               "    XXXXX XXXXX       ..... .....oo ",
                               "     XXXXXXXXX         .........oo  ",
                               "      XXXXXXX           .......oo   ",
                               "       XXXXX             .....oo    ",
                               "      XXXXXXX           .......     ",
                               "     XXXXXXXXX         .........    ",
                               "    XXXXX XXXXX       .....o.....   ",
                               "   XXXXX   XXXXX     .....oo .....  ",
                               "   XXXX     XXXX     ....oo   ....o ",
                               "   XXX       XXX     ...oo     ...o ",
                               "                      ooo       ooo ",
                               "                                    ",
                               nullptr};

// A row is one string for both halves: characters 0 to 17 are the normal image and 18 to 35 the
// disabled one. The first row with a figure has its blue run at columns 7 to 11 and the grey run
// at 25 to 29, 18 further on. A change to the blue shape needs the same change 18 columns to the
// right, plus the white pixels along its edge, or the figure changes shape when the button is
// disabled.
const char* const k_bbchelp[] = {"36 18 4 1",
                                 "  c #0000C0",
                                 ". c #808000",
                                 "X c #808080",
                                 "o c #FFFFFF",
                                 "....................................",
                                 "....................................",
                                 ".......     .............XXXXX......",
                                 "......       ...........XXXXXXX.....",
                                 ".....   ...   .........XXXoooXXX....",
                                 ".....  .....  .........XXoo...XXo...",
                                 ".....  .....  .........XXo....XXo...",
                                 ".....  .....  .........XXo....XXo...",
                                 "...........   ..........oo...XXXo...",
                                 ".........    ..............XXXXoo...",
                                 "........    ..............XXXXoo....",
                                 "........   ...............XXXoo.....",
                                 "........   ...............XXXo......",
                                 "......... .................Xoo......",
                                 "......... .................Xo.......",
                                 "........   ...............XXX.......",
                                 "......... .................Xoo......",
                                 "............................o.......",
                                 nullptr};

// The palette lines are the same as in k_cross, so the characters mean the same in both. The
// disabled half uses the picture to its limits: white pixels stand in column 35 and in the bottom
// row, so this half can't move right or down by even one pixel without losing part of its edge.
const char* const k_bbcno[] = {"36 18 4 1",
                               "  c #808000",
                               ". c #808080",
                               "X c #D00000",
                               "o c #FFFFFF",
                               "                                    ",
                               "                                    ",
                               "      XXXXXXX           .......     ",
                               "     XXXXXXXXX         .........    ",
                               "    XXXX   XXXX       ....ooo....   ",
                               "   XXX      XXXX     ...ooo   ....  ",
                               "  XXX      XXXXXX   ...oo    ...... ",
                               "  XXX     XXX XXX   ...o    ...o...o",
                               "  XX     XXX   XX   ..oo   ...oo ..o",
                               "  XX    XXX    XX   ..o   ...oo  ..o",
                               "  XX   XXX     XX   ..o  ...oo   ..o",
                               "  XXX XXX     XXX   ... ...oo   ...o",
                               "  XXXXXX      XXX   ......oo    ...o",
                               "   XXXX      XXX     ....oo    ...oo",
                               "    XXXX   XXXX       ....   ....oo ",
                               "     XXXXXXXXX         .........oo  ",
                               "      XXXXXXX           .......oo   ",
                               "                         ooooooo    ",
                               nullptr};

// Six colours put the first pixel row at index 7, against 5 in the four-colour pictures. "O" and
// "o" are different keys, yellow and grey. The blank occurs once in the pixel rows, as a single
// black pixel at x 10, y 10, in string 17 of the array; it is easily lost when the rows are
// edited. The disabled half drops the inner detail: it is a plain grey block with a white edge at
// the right and the bottom.
const char* const k_bbcclose[] = {"36 18 6 1",
                                  "  c #000000",
                                  ". c #804000",
                                  "X c #808000",
                                  "o c #808080",
                                  "O c #FFFF00",
                                  "+ c #FFFFFF",
                                  "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                  "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                  "XXXX..........XXXXXXXXooooooooooXXXX",
                                  "XXXX..........XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOO O..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXX..OOOOOO..XXXXXXXXoooooooooo+XXX",
                                  "XXXXXXXXXXXXXXXXXXXXXXX++++++++++XXX",
                                  "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                  nullptr};

// The figure is 17 by 17 pixels, in rows 1 to 17 and columns 1 to 17, so row 0 and column 0 are
// the only free margin of the normal half. Each row needs all its 36 characters, the blanks at its
// ends included, because parse_xpm indexes a row up to the width and doesn't look at the string's
// length.
const char* const k_bbcabort[] = {"36 18 4 1",
                                  "  c #808000",
                                  ". c #808080",
                                  "X c #D00000",
                                  "o c #FFFFFF",
                                  "                                    ",
                                  "      XXXXXXX           .......     ",
                                  "     XX     XX         ..ooooo..    ",
                                  "   XXX       XXX     ...oo     ...  ",
                                  "   XXXX     XXXX     ....     ....o ",
                                  "  XXXXXX   XXXXXX   ......   ...... ",
                                  " XX XXXXX XXXXX XX ..o..... .....o..",
                                  " X   XXXXXXXXX   X .oo .........oo .",
                                  " X    XXXXXXX    X .o   .......oo  .",
                                  " X     XXXXX     X .o    .....oo   .",
                                  " X    XXXXXXX    X .o   .......    .",
                                  " X   XXXXXXXXX   X .o  .........   .",
                                  " XX XXXXX XXXXX XX .. .....o..... ..",
                                  "  XXXXXX   XXXXXX   ......oo ......o",
                                  "   XXXX     XXXX     ....oo   ....oo",
                                  "   XXX       XXX     ...oo     ...o ",
                                  "     XX     XX        o..     ..ooo ",
                                  "      XXXXXXX           .......oo   ",
                                  nullptr};

// The palette is that of k_check. The green figure fills rows 1 to 15, while row 16 holds only the
// white edge of the disabled half: the edge needs a row of its own beneath the grey, so the two
// halves differ in height by one.
const char* const k_bbcretry[] = {"36 18 4 1",
                                  "  c #00A000",
                                  ". c #808000",
                                  "X c #808080",
                                  "o c #FFFFFF",
                                  "....................................",
                                  "............ .................X.....",
                                  "...........   ...............XXX....",
                                  ".......       ...........XXXXXXXo...",
                                  ".....         .........XXXXXXXXXo...",
                                  "....    ...   ........XXXXoooXXXo...",
                                  "....  ...     ........XXoooXXXXXo...",
                                  "...   ...   .........XXXo..XXXooo...",
                                  "...  ................XXoo...ooo.....",
                                  "...  ................XXo............",
                                  "...  ................XXo............",
                                  "...   .......  ......XXX.......XX...",
                                  "....  .......  .......XXo......XXo..",
                                  "....    ...    .......XXXX...XXXXo..",
                                  ".....         .........XXXXXXXXXoo..",
                                  ".......     ............oXXXXXooo...",
                                  "..........................ooooo.....",
                                  "....................................",
                                  nullptr};

// The palette is that of k_bbchelp. In row 14 the gap between the two strokes is an olive pixel at
// column 9 in the normal half, yet its counterpart at column 27 is white, because the edge of the
// left grey stroke falls there. The disabled half is therefore not a plain recolouring of the
// normal one and can't be made by swapping colours alone.
const char* const k_bbcignore[] = {"36 18 4 1",
                                   "  c #0000C0",
                                   ". c #808000",
                                   "X c #808080",
                                   "o c #FFFFFF",
                                   "....................................",
                                   "....................................",
                                   "......... .................X........",
                                   "........   ...............XXX.......",
                                   ".......     .............XXXXX......",
                                   "........   ...............XXXoo.....",
                                   "........   ...............XXXo......",
                                   "........   ...............XXXo......",
                                   ".....         .........XXXXXXXXX....",
                                   "....           .......XXXXXXXXXXX...",
                                   ".....         .........XXXXXXXXXoo..",
                                   "........   .............ooXXXoooo...",
                                   "........   ...............XXXo......",
                                   ".......     .............XXXXX......",
                                   ".......  .  .............XXoXXo.....",
                                   "......   .   ...........XXXoXXX.....",
                                   ".....   ...   .........XXXoo.XXX....",
                                   "...... ..... ...........Xoo...Xoo...",
                                   nullptr};

// This picture has 19 rows and not 18, so its height must be taken from the header and can't be
// assumed. With five colours the pixel rows start at index 6 and end at index 24; the last two are
// wholly olive. The two ticks touch each other, and two greens, #00A000 and #006000, keep them
// apart in the normal half, while the disabled half draws both in the same grey.
const char* const k_bbcall[] = {"36 19 5 1",
                                "  c #006000",
                                ". c #00A000",
                                "X c #808000",
                                "o c #808080",
                                "O c #FFFFFF",
                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                "XXXXXXXXXX.XXXXXXXXXXXXXXXXXoXXXXXXX",
                                "XXXXXXXXX...XXXXX XXXXXXXXXoooXXXXXo",
                                "XXXXXXXX...XXXXX  XXXXXXXXoooOOXXXoo",
                                "XXXXXXXX...XXXX   XXXXXXXXoooOXXXooo",
                                "XXXXXXX...XXXX    XXXXXXXoooOOXXoooo",
                                "X.XXXX...XXXXX   XXoXXXXoooOOXXXoooO",
                                "...XXX. .XXXX   XXoooXXXoooOXXXoooOO",
                                "X...X.   XXX   XXXXoooXooooOXXoooOOX",
                                "X......   X   XXXXXoooooooooXoooOOXX",
                                "XX.....       XXXXXXooooooooooooOXXX",
                                "XXX...XX     XXXXXXXXoooOOoooooOOXXX",
                                "XXXX.XXXX   XXXXXXXXXXoOOXXoooOOXXXX",
                                "XXXXXXXXXX XXXXXXXXXXXXOXXXXoOOXXXXX",
                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXOXXXXXX",
                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                nullptr};

// Unlike the button glyphs this is one 32 by 32 image without a disabled half, so it must not be
// cut in two by its width. Its ground is the light blue #A6CAF0 and olive doesn't occur in it, so
// no pixel matches the buttons' transparent colour. The arrow's last two rows, 18 and 19, break
// into the top of the brown frame; the yellow inside starts in row 20.
const char* const k_setup_icon[] = {"32 32 4 1",
                                    "  c #00A000",
                                    ". c #804000",
                                    "X c #A6CAF0",
                                    "o c #FFFF00",
                                    "XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXXX   XXXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXX     XXXXXXXXXXXXX",
                                    "XXXXXXXXXX XXX     XXX XXXXXXXXX",
                                    "XXXXXXXXX    X     X    XXXXXXXX",
                                    "XXXXXXXX                 XXXXXXX",
                                    "XXXXXXXXX               XXXXXXXX",
                                    "XXXXXXXXX               XXXXXXXX",
                                    "XXXXXXXXXX             XXXXXXXXX",
                                    "XXXXXXXXXXX           XXXXXXXXXX",
                                    "XXXXXXXXXXXX         XXXXXXXXXXX",
                                    "XXXXXXXXXXXXX       XXXXXXXXXXXX",
                                    "XXXX..........     .........XXXX",
                                    "XXXX............ ...........XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX..oooooooooooooooooooo..XXXX",
                                    "XXXX........................XXXX",
                                    "XXXX........................XXXX",
                                    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                                    nullptr};

} // namespace

// Turns one picture into RGB bytes, top row first, three bytes a pixel. The strings are read in
// their fixed order: the header, a line for each colour, then a string for each pixel row. The
// header's counts bound the loops and the closing nullptr isn't looked for, so a header must never
// promise more colours or rows than its array holds. Both halves of a glyph come back in one
// image, with olive still an ordinary colour: 128, 128, 0.
Image parse_xpm(const char* const* lines) {
    int width = 0, height = 0, colours = 0, per_pixel = 0;
    // For "36 18 4 1" this gives a width of 36 with both halves counted, a height of 18, four
    // colours and one character to a pixel. A number that can't be read keeps its zero, and a zero
    // width or height ends in an image without bytes.
    std::sscanf(lines[0], "%d %d %d %d", &width, &height, &colours, &per_pixel);
    // The palette is built anew for each picture, since one character stands for different
    // colours: "o" is white in k_check, grey in k_bbcclose and yellow in k_setup_icon.
    std::map<char, std::array<std::uint8_t, 3>> palette;
    // Index 0 is the header, so the colour lines run from 1 up to and including the colour count.
    // In k_check they are 1 to 4 and the first pixel row follows at 5.
    for (int i = 1; i <= colours; ++i) {
        const char* line = lines[i];
        // A colour line without a "#", such as one that gives a colour by name, keeps this 0 and
        // becomes black.
        unsigned value = 0;
        // The search starts at the key itself, so "#" can't serve as a key: it would be found
        // before the one that opens the hex digits. At most six characters are read, which keeps
        // the value within 24 bits.
        if (const char* hash = std::strchr(line, '#'))
            std::sscanf(hash + 1, "%6x", &value);
        // The key is the line's first character, which may be a blank, so a picture must use one
        // character to a pixel. The casts keep the low eight bits of each shift: #A6CAF0 gives 166
        // from the top byte, 202 from the middle one and 240 from the lowest.
        palette[line[0]] = {static_cast<std::uint8_t>(value >> 16),
                            static_cast<std::uint8_t>(value >> 8),
                            static_cast<std::uint8_t>(value)};
    }
    Image image{width, height, {}};
    // Widening the width first makes the whole product a std::size_t. A 36 by 18 glyph takes 1944
    // bytes, k_bbcall 2052 and the icon 3072, and with that room set aside the inserts below don't
    // reallocate.
    image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    // With rows outside and columns inside, the pixel at x, y starts at byte 3 * (y * width + x).
    // The first pixel of a glyph's disabled half, x 18 and y 0, is thus at byte 54, and code that
    // takes one half out must still step by the full row of 36 pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixel rows begin after the header and the colour lines: row 0 of k_bbcclose is
            // lines[7]. Looking up with [] adds a black entry for a character that has no colour
            // line, so a mistyped pixel shows as a black dot and doesn't stop the parse.
            const auto& colour = palette[lines[1 + colours + y][x]];
            image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
        }
    return image;
}

// Finds a picture by its name and parses it on the spot. Each call repeats the parse and hands the
// caller an image of its own, so changing the result doesn't affect later calls. The match is
// exact, case included: "BBCOK" is found and "bbcok" is not.
std::optional<Image> button_glyph(std::string_view name) {
    // Built on the first call and kept from then on. The text of the names and the pictures aren't
    // copied: the views point at string literals and the values at the arrays above, which live as
    // long as the program, so a key made from a temporary string must not be added here. Thirteen
    // names share ten pictures, as the tick has three names and the cross two.
    static const std::map<std::string_view, const char* const*> pictures = {
        {"CHECK", k_check},           {"CROSS", k_cross},         {"BBCOK", k_check},
        {"BBCCANCEL", k_cross},       {"BBCHELP", k_bbchelp},     {"BBCYES", k_check},
        {"BBCNO", k_bbcno},           {"BBCCLOSE", k_bbcclose},   {"BBCABORT", k_bbcabort},
        {"BBCRETRY", k_bbcretry},     {"BBCIGNORE", k_bbcignore}, {"BBCALL", k_bbcall},
        {"SETUP_ICON", k_setup_icon},
    };
    auto it = pictures.find(name);
    // An unknown name is an ordinary result and not an error: the caller gets no image and must
    // test for that before using it.
    if (it == pictures.end())
        return std::nullopt;
    return parse_xpm(it->second);
}

} // namespace vuro::ui
