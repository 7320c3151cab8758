// The colour bitmap button in the window back end: a widget that paints the button's plan.
#pragma once

#include "platform/ui/fltk/widgets.hpp"

namespace vuro::ui::fltk {

std::unique_ptr<Control> make_colour_button_control(const ControlSpec& spec,
                                                    const WindowSpec& window,
                                                    ControlEvents& events);

// The button drawn offscreen as a window draws it, held down when `pressed`; needs the display
// open. Null when no image surface can be made.
std::optional<Image> draw_colour_button(const ControlSpec& spec, const WindowSpec& window,
                                        bool pressed, bool enabled);

} // namespace vuro::ui::fltk
