// Pictures of real windows: what the X server shows, written as PNG.
#pragma once

#include <filesystem>

class Fl_Window;

namespace vuro::ui::fltk {

// Waits until the window is on the screen and everything it has to draw is drawn.
void settle(Fl_Window& window);

// Writes a PNG of the window as the X server shows it (windows over it included); false when
// the window is not shown or the file cannot be written. Makes the file's folder.
bool write_snapshot(Fl_Window& window, const std::filesystem::path& file);

} // namespace vuro::ui::fltk
