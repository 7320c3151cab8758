// The colour bitmap button in the window back end: a widget that paints the button's plan.
#pragma once

#include "platform/ui/window_widgets.hpp"

namespace vuro::ui::fltk {

std::unique_ptr<Control> make_colour_button_control(const ControlSpec& spec,
                                                    const WindowSpec& window,
                                                    ControlEvents& events);

} // namespace vuro::ui::fltk
