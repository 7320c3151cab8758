/*
 * Draws the colour bitmap button with FLTK and connects it to the window's events. ColourButton
 * decides the layout and state and returns them as a PaintPlan; ColourPush gathers what the plan
 * depends on (size, enabled, pressed, keyboard, caption size) and paints the result.
 * ColourButtonControl wraps that widget as a Control and passes presses on. draw_colour_button
 * paints the same widget into an off-screen surface, so a change to ColourPush::draw shows in both
 * places.
 */
#include "platform/ui/fltk/colour_button.hpp"

#include "platform/ui/colour_button/button.hpp"
#include "platform/ui/fltk/style.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>

#include <memory>

namespace vuro::ui::fltk {

namespace {

// The system colours of the edge and the frame, fixed.
const Colour k_light{212, 208, 200};
const Colour k_highlight{255, 255, 255};
const Colour k_shadow{128, 128, 128};
const Colour k_dark_shadow{64, 64, 64};
const Colour k_frame{0, 0, 0};

// The caption without its "&" marks, and the place of the marked letter (npos: none).
std::pair<std::string, std::size_t> shortcut_text(std::string_view caption) {
    std::string text;
    std::size_t marked = std::string::npos;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "Save && &Exit" becomes "Save & Exit" with the mark at 7, the place of the E: a doubled
        // "&" leaves one and marks nothing. A lone "&" at the very end is kept as text, and with
        // several marks the last one counts.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            if (caption[i + 1] != '&')
                marked = text.size();
            ++i;
        }
        text += caption[i];
    }
    return {text, marked};
}

class ColourPush : public Fl_Button {
  public:
    ColourPush(const ControlSpec& spec, const Look& look)
        : Fl_Button(spec.at.x, spec.at.y, spec.at.w, spec.at.h), m_look(look) {
        configure(m_model, spec.colour_button, spec.text);
        m_default = spec.colour_button.is_default;
        box(FL_NO_BOX);
    }
    int handle(int event) override {
        if (event == FL_SHORTCUT)
            return 0; // its "&" letter is the window's to handle (letter_action)
        // The frame of the window's current default button follows the keyboard from button
        // to button, so every colour button of the window repaints when the keyboard moves.
        if ((event == FL_FOCUS || event == FL_UNFOCUS) && window())
            window()->redraw();
        return Fl_Button::handle(event);
    }

    // Measures the text without its "&" marks, as draw_caption draws it, so that the plan centres
    // or places what is really shown. An empty caption gives 0 by 0.
    Size caption_size() {
        fl_font(fl_face(m_look.font), m_look.font.size);
        int w = 0, h = 0;
        std::string text = shortcut_text(m_model.caption()).first;
        if (!text.empty())
            fl_measure(text.c_str(), w, h, 0);
        return {w, h};
    }
    // The button as drawn now: it holds the keyboard, and it is the window's current default
    // button when it holds the keyboard or, while no colour button holds it, when it is the
    // default button.
    PaintPlan plan() {
        const bool enabled = active_r();
        const bool has_focus = Fl::focus() == this;
        const bool button_focused = dynamic_cast<ColourPush*>(Fl::focus()) != nullptr;
        // If the keyboard is in a text field, the default button keeps its frame; once it moves to
        // another colour button, that one has the frame and the default button loses it.
        const bool current_default = has_focus || (!button_focused && m_default);
        return m_model.plan(w(), h(), enabled, value() != 0, has_focus, current_default && enabled,
                            caption_size());
    }
    // The transcript's text: the button as drawn while the keyboard is elsewhere, as the
    // scripted back end shows it.
    std::string state_text() {
        // Focus is passed as false and the default flag comes from the spec, so the text doesn't
        // change with the place of the keyboard.
        const bool enabled = active_r();
        PaintPlan painted = m_model.plan(w(), h(), enabled, value() != 0, false,
                                         m_default && enabled, caption_size());
        return describe(m_model, painted);
    }

  protected:
    void draw() override {
        PaintPlan p = plan();
        const auto& c = m_model.color();
        Colour face{c[0], c[1], c[2]};
        auto rect = [this](const std::array<int, 4>& r, const Colour& colour) {
            fl_color(fl_colour(colour));
            fl_rect(x() + r[0], y() + r[1], r[2], r[3]);
        };
        auto fill = [this](const std::array<int, 4>& r, const Colour& colour) {
            fl_rectf(x() + r[0], y() + r[1], r[2], r[3], fl_colour(colour));
        };
        if (p.frame)
            rect({0, 0, w(), h()}, k_frame);
        std::array<int, 4> r = p.face;
        fill(r, face);
        // A pressed face has one flat shadow line; a raised one has two nested edges, the second a
        // pixel further in.
        if (p.pressed) {
            rect(r, k_shadow);
        } else {
            edge(r, k_light, k_dark_shadow);
            edge({r[0] + 1, r[1] + 1, r[2] - 2, r[3] - 2}, k_highlight, k_shadow);
        }
        if (const Image* glyph = m_model.glyph().image(p.state, face))
            fl_draw_image(glyph->rgb.data(), x() + p.content.glyph[0], y() + p.content.glyph[1],
                          glyph->width, glyph->height, 3);
        draw_caption(p);
        if (p.focus_rect) {
            fl_color(FL_BLACK);
            // The style is set after the colour, as FLTK requires on some platforms, and is put
            // back afterwards because later drawing shares it.
            fl_line_style(FL_DOT);
            fl_rect(x() + p.focus[0], y() + p.focus[1], p.focus[2], p.focus[3]);
            fl_line_style(0);
        }
    }

  private:
    // The light lines stop one pixel short and the dark ones run the full length, so the top right
    // and bottom left corners are dark. For a 10-pixel square at 0, the top line covers 0 to 8 and
    // the right one stands at 9.
    void edge(const std::array<int, 4>& r, const Colour& top_left, const Colour& bottom_right) {
        int left = x() + r[0], top = y() + r[1], right = left + r[2] - 1, bottom = top + r[3] - 1;
        fl_color(fl_colour(top_left));
        fl_xyline(left, top, right - 1);
        fl_yxline(left, top, bottom - 1);
        fl_color(fl_colour(bottom_right));
        fl_xyline(left, bottom, right);
        fl_yxline(right, top, bottom);
    }
    void draw_caption(const PaintPlan& p) {
        auto [text, marked] = shortcut_text(m_model.caption());
        if (text.empty())
            return;
        fl_font(fl_face(m_look.font), m_look.font.size);
        int left = x() + p.content.caption[0];
        int top = y() + p.content.caption[1];
        // fl_draw places text by its baseline, while the plan gives the top of the caption, so the
        // font's height less its descent is added.
        int base = top + fl_height() - fl_descent();
        auto line = [&](int dx, int dy, Fl_Color colour) {
            fl_color(colour);
            fl_draw(text.c_str(), left + dx, base + dy);
            if (marked != std::string::npos) {
                // The underline spans the difference between two prefix widths: with the mark at
                // 7, from the width of 7 characters to that of 8, less a pixel.
                int from = static_cast<int>(fl_width(text.c_str(), static_cast<int>(marked)));
                int to = static_cast<int>(fl_width(text.c_str(), static_cast<int>(marked) + 1));
                fl_xyline(left + dx + from, base + dy + 1, left + dx + to - 1);
            }
        };
        if (p.state == ButtonState::disabled) {
            // The order matters: the white copy, one pixel right and down, goes first so that the
            // grey text covers it and leaves only an engraved edge.
            line(1, 1, fl_colour(k_highlight));
            line(0, 0, fl_colour(k_shadow));
        } else {
            line(0, 0, m_look.foreground);
        }
    }

    ColourButton m_model;
    Look m_look;
    bool m_default = false;
};

class ColourButtonControl final : public Control {
  public:
    ColourButtonControl(const ControlSpec& spec, const WindowSpec& window, ControlEvents& events)
        : Control(spec), m_button(new ColourPush(spec, look_of(spec, window))), m_events(events) {
        m_button->callback(&ColourButtonControl::pressed, this);
    }
    Fl_Widget* widget() const override { return m_button; }
    Fl_Widget* focus_widget() const override { return m_button; }
    std::string text() const override { return m_button->state_text(); }
    // A protected button counts as unusable, so it is disabled even when usable is true.
    void apply(bool visible, bool usable, bool protect) override {
        Control::apply(visible, usable && !protect, protect);
    }

  private:
    static void pressed(Fl_Widget*, void* data) {
        auto* self = static_cast<ColourButtonControl*>(data);
        self->m_events.button_pressed(self->spec());
    }

    ColourPush* m_button;
    ControlEvents& m_events;
};

} // namespace

std::unique_ptr<Control> make_colour_button_control(const ControlSpec& spec,
                                                    const WindowSpec& window,
                                                    ControlEvents& events) {
    return std::make_unique<ColourButtonControl>(spec, window, events);
}

std::optional<Image> draw_colour_button(const ControlSpec& spec, const WindowSpec& window,
                                        bool pressed, bool enabled) {
    Fl_Group* outer = Fl_Group::current();
    // A new FLTK widget joins the current group. With none set, this temporary button stays out of
    // a window that is being built, and the outer group is put back at once.
    Fl_Group::current(nullptr);
    ColourPush button(spec, look_of(spec, window));
    Fl_Group::current(outer);
    button.position(0, 0);
    button.value(pressed ? 1 : 0);
    if (!enabled)
        button.deactivate();
    Fl_Image_Surface surface(button.w(), button.h());
    surface.set_current();
    // The button has no box of its own, so pixels its plan leaves unpainted show the window's
    // background.
    fl_rectf(0, 0, button.w(), button.h(), fl_colour(window.background));
    surface.draw(&button, 0, 0);
    std::unique_ptr<Fl_RGB_Image> picture(surface.image());
    // Drawing goes back to the display before the result is tested, so the early return can't
    // leave the surface current.
    Fl_Display_Device::display_device()->set_current();
    if (!picture || picture->d() != 3 || !picture->data() || !picture->data()[0])
        return std::nullopt;
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(picture->data()[0]);
    Image out{picture->w(), picture->h(), {}};
    // The pixels are copied because the picture frees its data on return; a 90 by 28 button takes
    // 7560 bytes.
    out.rgb.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height * 3);
    return out;
}

} // namespace vuro::ui::fltk
