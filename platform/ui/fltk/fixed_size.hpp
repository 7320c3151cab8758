// Windows of one size: panels and boxes are never resized by the user.
#pragma once

class Fl_Window;

namespace vuro::ui::fltk {

// Shows the window telling the window manager that its size is its only one (size hints), and
// asking for a title bar with the system menu and the close button, and the minimise button
// when `minimisable`: no maximise button, no resize handles.
void show_fixed_size(Fl_Window& window, bool minimisable);

} // namespace vuro::ui::fltk
