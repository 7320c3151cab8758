/*
 * Lays out a message box around its text, shows it as a modal window and turns what the user does
 * into one answer number. The constructor of Widgets measures the lines, settles the window's size
 * from them and only then creates the icon, the lines and the buttons. After that the button
 * callback, the keyboard handler and the close callback each just store a value in m_answer.
 * BoxWindow::run handles FLTK events until that value appears or the window is no longer shown,
 * and the destructor takes the window off the screen.
 */
#include "platform/ui/fltk/box.hpp"

#include "platform/ui/fltk/fixed_size.hpp"
#include "platform/ui/fltk/snapshot.hpp"
#include "platform/ui/fltk/style.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace vuro::ui::fltk {

namespace {

constexpr int k_margin = 16;
constexpr int k_icon = 40;
constexpr int k_text_size = 14;
constexpr int k_button_w = 90;
constexpr int k_button_h = 28;
constexpr int k_gap = 8;
constexpr int k_min_width = 320;
// A left-aligned label is drawn this far inside its box on each side; one pixel more leaves
// room for the antialiased edge of the last glyph.
constexpr int k_label_inset = 3;
const Colour k_ground{236, 233, 216};

// The round sign at the left of a box: "i" for information, "?" for a question, a cross for
// an error.
class BoxIconWidget : public Fl_Widget {
  public:
    BoxIconWidget(int x, int y, BoxIcon icon) : Fl_Widget(x, y, k_icon, k_icon), m_icon(icon) {}

  protected:
    void draw() override {
        const bool error = m_icon == BoxIcon::error;
        fl_color(error ? fl_rgb_color(200, 30, 30) : fl_rgb_color(30, 90, 190));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(FL_WHITE);
        if (error) {
            // A quarter of the 40-pixel sign is 10, so the strokes of the cross run between 10 and
            // 30 in both directions and stay inside the disc.
            const int inset = w() / 4;
            fl_line_style(FL_SOLID | FL_CAP_ROUND, 5);
            fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
            fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
            // The line style is shared by all FLTK drawing, so it goes back to the default here;
            // otherwise later widgets would draw with thick lines.
            fl_line_style(0);
            return;
        }
        fl_font(FL_HELVETICA_BOLD, 28);
        fl_draw(m_icon == BoxIcon::question ? "?" : "i", x(), y(), w(), h(), FL_ALIGN_CENTER,
                nullptr, 0);
    }

  private:
    BoxIcon m_icon;
};

struct Choice {
    const char* caption;
    int answer;
};

std::vector<Choice> choices_of(const BoxSpec& box) {
    if (box.buttons == BoxButtons::yes_no)
        return {{"&Yes", k_box_yes}, {"&No", k_box_no}};
    return {{"OK", k_box_ok}};
}

} // namespace

class BoxWindow::Widgets : public Fl_Double_Window {
  public:
    explicit Widgets(const BoxSpec& box)
        : Fl_Double_Window(k_min_width, 100, box.title.c_str()), m_spec(box) {
        // The base class was given a pointer into the caller's string. The copy lets the title
        // outlive the BoxSpec passed in.
        copy_label(box.title.c_str());
        color(fl_colour(k_ground));
        // The measuring calls below use the current font, so it must be set first and match the
        // face and size the line labels get.
        fl_font(FL_HELVETICA, k_text_size);
        const int line_h = fl_height() + 4;
        const std::vector<std::string> lines = shown_lines(box);
        int text_w = 0;
        for (const std::string& text : lines) {
            const double width = std::ceil(fl_width(text.data(), static_cast<int>(text.size())));
            text_w = std::max(text_w, static_cast<int>(width));
        }
        const std::vector<Choice> choices = choices_of(box);
        // The last button has no gap after it: two buttons take 2 * 98 - 8 = 188 pixels, one takes
        // 90.
        const int buttons_w = static_cast<int>(choices.size()) * (k_button_w + k_gap) - k_gap;
        const int text_x = k_margin + k_icon + k_margin;
        // With text 300 pixels wide, text_x is 72 and the text asks for 72 + 300 + 6 + 1 + 16 =
        // 395, which beats both the minimum of 320 and the 220 that two buttons need. The screen's
        // width less 40 caps the result, but never below 320.
        const int width =
            std::min(std::max({k_min_width, text_x + text_w + 2 * k_label_inset + 1 + k_margin,
                               buttons_w + 2 * k_margin}),
                     std::max(k_min_width, Fl::w() - 40));
        // A line wider than the widest box the screen holds is wrapped at its blanks.
        const int label_w = width - text_x - k_margin - 2 * k_label_inset - 1;
        std::vector<int> heights;
        for (const std::string& text : lines) {
            // fl_measure reads w as the width to wrap at and overwrites it with the measured
            // width, so it is set again for each line. The maximum below gives an empty line a
            // full line's height.
            int w = label_w, h = 0;
            fl_measure(text.c_str(), w, h, 0);
            heights.push_back(std::max(line_h, h + 4));
        }
        const int lines_h = std::accumulate(heights.begin(), heights.end(), 0);
        // Short text still gets the icon's height, and top below centres the lines in it: one
        // 20-pixel line starts at 16 + 10 = 26.
        const int text_h = std::max(k_icon, lines_h);
        const int height = k_margin + text_h + k_margin + k_button_h + k_margin;
        size(width, height);

        begin();
        new BoxIconWidget(k_margin, k_margin, box.icon);
        int top = k_margin + (text_h - lines_h) / 2;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            auto* line = new Fl_Box(text_x, top, width - text_x - k_margin, heights[n]);
            top += heights[n];
            line->labelfont(FL_HELVETICA);
            line->labelsize(k_text_size);
            line->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP |
                        (heights[n] > line_h ? FL_ALIGN_WRAP : 0));
            line->copy_label(fl_label(lines[n], LabelText::literal).c_str());
        }
        // The row of buttons ends at the right margin. In a box 395 wide, two buttons start at 191
        // and 289, and the second ends at 379.
        int left = width - k_margin - buttons_w;
        for (const Choice& choice : choices) {
            auto* button =
                new Fl_Button(left, height - k_margin - k_button_h, k_button_w, k_button_h);
            button->copy_label(choice.caption);
            button->labelsize(k_text_size);
            button->callback(&Widgets::pressed, this);
            m_buttons.push_back({button, choice.answer});
            left += k_button_w + k_gap;
        }
        end();
        set_modal();
        // This replaces FLTK's own close action, which would hide the window; here closing only
        // records an answer.
        callback(&Widgets::closed, this);
        position((Fl::w() - width) / 2, (Fl::h() - height) / 2);
    }

    int handle(int event) override {
        // Enter presses the button that has the keyboard; Esc gives the unattended answer.
        // The keyboard starts on the button of the unattended answer, so a question (whose
        // Yes may delete) is not answered Yes by a stray Enter.
        if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
            const int key = Fl::event_key();
            if (key == FL_Enter || key == FL_KP_Enter) {
                // If none of the buttons has the keyboard, m_answer stays empty and the unattended
                // answer is used below.
                for (const auto& [button, answer] : m_buttons)
                    if (Fl::focus() == button)
                        m_answer = answer;
                if (!m_answer)
                    m_answer = unattended_answer(m_spec);
                return 1;
            }
            if (key == FL_Escape) {
                m_answer = unattended_answer(m_spec);
                return 1;
            }
        }
        return Fl_Double_Window::handle(event);
    }

    void open() {
        show_fixed_size(*this, false); // a box offers close only, as the desktop's boxes do
        for (const auto& [button, answer] : m_buttons)
            if (answer == unattended_answer(m_spec))
                button->take_focus();
        settle(*this);
    }
    // The fallback serves a run that ended because the window was hidden before anything was
    // answered.
    int answer() const { return m_answer.value_or(unattended_answer(m_spec)); }
    std::optional<int> m_answer;

  private:
    static void pressed(Fl_Widget* widget, void* data) {
        auto* self = static_cast<Widgets*>(data);
        for (const auto& [button, answer] : self->m_buttons)
            if (button == widget)
                self->m_answer = answer;
    }
    static void closed(Fl_Widget*, void* data) {
        auto* self = static_cast<Widgets*>(data);
        self->m_answer = unattended_answer(self->m_spec);
    }

    BoxSpec m_spec;
    // The window, as their FLTK group, owns the buttons; these pointers only pair each with its
    // answer.
    std::vector<std::pair<Fl_Button*, int>> m_buttons;
};

BoxWindow::BoxWindow(const BoxSpec& box) : m_widgets(std::make_unique<Widgets>(box)) {}

BoxWindow::~BoxWindow() {
    m_widgets->hide();
    // Lets FLTK handle the pending events of the hiding before the window object is destroyed.
    Fl::check();
}

Fl_Window& BoxWindow::window() {
    return *m_widgets;
}

int BoxWindow::run() {
    m_widgets->open();
    while (!m_widgets->m_answer && m_widgets->shown())
        Fl::wait();
    return m_widgets->answer();
}

// Doesn't wait for the user or touch m_answer; the box stays on the screen until this object is
// destroyed.
int BoxWindow::answer_with(int answer) {
    m_widgets->open();
    return answer;
}

} // namespace vuro::ui::fltk
