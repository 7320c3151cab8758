// Windows of one size: panels and boxes are never resized by the user.
#pragma once

class Fl_Window;

namespace vuro::ui::fltk {

// Shows the window telling the window manager that its size is its only one (size hints), and
// asking for no maximize button and no resize handles.
void show_fixed_size(Fl_Window& window);

} // namespace vuro::ui::fltk
