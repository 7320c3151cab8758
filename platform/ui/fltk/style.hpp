// Colours, fonts and label texts of the window back end in FLTK's terms.
#pragma once

#include "platform/ui/toolkit.hpp"

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

namespace vuro::ui::fltk {

inline Fl_Color fl_colour(const Colour& colour) {
    return fl_rgb_color(colour.red, colour.green, colour.blue);
}

// FLTK's sans and mono faces (through fontconfig: DejaVu Sans and DejaVu Sans Mono here).
inline Fl_Font fl_face(const Font& font) {
    if (font.face == Face::mono)
        return font.bold ? FL_COURIER_BOLD : FL_COURIER;
    return font.bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
}

// FLTK reads "@" in a label as the start of a symbol and, on widgets that have shortcuts,
// "&" as a shortcut mark. A literal label doubles both; a caption keeps "&" as its mark.
enum class LabelText : unsigned char { literal, caption };
std::string fl_label(std::string_view text, LabelText kind);

// The window's style with the control's own parts put over it.
struct Look {
    Font font;
    Fl_Color foreground = FL_BLACK;
    std::optional<Fl_Color> background; // none: the control's usual one
};
Look look_of(const ControlSpec& control, const WindowSpec& window);

// Fields that take no input (display fields, protected edits) are drawn on this colour.
Fl_Color read_only_colour(const WindowSpec& window);

} // namespace vuro::ui::fltk
