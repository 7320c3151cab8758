#include "platform/ui/fltk/style.hpp"

namespace vuro::ui::fltk {

std::string fl_label(std::string_view text, LabelText kind) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '@' || (c == '&' && kind == LabelText::literal))
            out += c;
        out += c;
    }
    return out;
}

Look look_of(const ControlSpec& control, const WindowSpec& window) {
    Look look;
    look.font = control.style.font.value_or(window.font);
    if (control.style.foreground)
        look.foreground = fl_colour(*control.style.foreground);
    if (control.style.background)
        look.background = fl_colour(*control.style.background);
    return look;
}

// A little lighter than the window, so that a field that takes no input still reads as a field.
Fl_Color read_only_colour(const WindowSpec& window) {
    return fl_color_average(fl_colour(window.background), FL_WHITE, 0.5f);
}

} // namespace vuro::ui::fltk
