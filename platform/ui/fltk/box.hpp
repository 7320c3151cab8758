// Message boxes of the window back end: a modal window with the title, an icon by the box's
// kind, its lines as they are and its buttons (OK, or Yes and No).
#pragma once

#include "platform/ui/toolkit.hpp"

#include <memory>

class Fl_Window;

namespace vuro::ui::fltk {

class BoxWindow {
  public:
    explicit BoxWindow(const BoxSpec& box);
    ~BoxWindow();
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    Fl_Window& window();
    // Shows the box and waits for the user's answer: a button, or the box's unattended answer
    // for Esc and the close box.
    int run();
    // Shows the box and gives the answer a script chose for it.
    int answer_with(int answer);

  private:
    class Widgets;
    std::unique_ptr<Widgets> m_widgets;
};

} // namespace vuro::ui::fltk
