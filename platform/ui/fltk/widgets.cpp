/*
 * Builds the FLTK widget for each kind of control and wraps it in a Control, so that the window
 * can treat them all alike. make_control picks the class; its constructor creates the widget,
 * which FLTK puts into the group open at that moment, so the window's group must be open during
 * the call. The parent group then owns the widget, and the raw pointers kept here are not deleted.
 * Texts, rows and states go in through the virtual methods. What the user does comes back through
 * FLTK callbacks, which carry the control as their data and pass its spec on to ControlEvents; so
 * a control must live as long as its widget can call back.
 */
#include "platform/ui/fltk/widgets.hpp"

#include "platform/ui/fltk/colour_button.hpp"
#include "platform/ui/fltk/grid.hpp"
#include "platform/ui/fltk/image_box.hpp"
#include "platform/ui/fltk/style.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>

namespace vuro::ui::fltk {

// The part common to the controls: visibility and activation of the outermost widget. The protect
// flag is ignored here because FLTK has no such state for widgets in general; a class that has to
// show it overrides this, calls it first and then adds its own handling.
void Control::apply(bool visible, bool usable, bool) {
    Fl_Widget* shown = widget();
    if (visible)
        shown->show();
    else
        shown->hide();
    if (usable)
        shown->activate();
    else
        shown->deactivate();
}

namespace {

// Both in pixels: the height of an embedded list's button row, and the space between that
// control's parts.
constexpr int k_button_height = 28;
constexpr int k_gap = 8;

// Sets the caption's font, size and colour. A background in the look is left to the caller, since
// a label, a button and a frame each treat it differently.
void set_label_look(Fl_Widget& widget, const Look& look) {
    widget.labelfont(fl_face(look.font));
    widget.labelsize(look.font.size);
    widget.labelcolor(look.foreground);
}

// ---------------------------------------------------------------------------------------------
// label: text on the window (or its own colour); a caption underlines its "&" letter.

class TextBox : public Fl_Box {
  public:
    TextBox(const Rect& at, bool caption) : Fl_Box(at.x, at.y, at.w, at.h) {
        if (caption)
            set_flag(SHORTCUT_LABEL);
    }
    void literal() { clear_flag(SHORTCUT_LABEL); }
};

class LabelControl final : public Control {
  public:
    LabelControl(const ControlSpec& spec, const WindowSpec& window)
        : Control(spec), m_box(new TextBox(spec.at, true)), m_text(spec.text) {
        const Look look = look_of(spec, window);
        set_label_look(*m_box, look);
        // An Fl_Box starts without a box type and then paints no ground, so a colour alone would
        // not be seen; the flat box makes it fill its area.
        if (look.background) {
            m_box->box(FL_FLAT_BOX);
            m_box->color(*look.background);
        }
        // Wrapped text starts at the top left and breaks at the box's width; other text stays on
        // one line, centred in height at the left edge. In both cases what does not fit is cut off
        // at the box.
        m_box->align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP |
                     (spec.wrap ? FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP : FL_ALIGN_LEFT));
        m_box->copy_label(fl_label(m_text, LabelText::caption).c_str());
    }
    Fl_Widget* widget() const override { return m_box; }
    Fl_Widget* focus_widget() const override { return nullptr; }
    void set_text(std::string_view text) override {
        m_text = text;
        m_box->literal();
        m_box->copy_label(fl_label(m_text, LabelText::literal).c_str());
        // A label without a ground of its own cannot paint over its old text. redraw_label also
        // marks the window area behind it, so the old text is wiped before the new one is drawn.
        m_box->redraw_label();
    }
    std::string text() const override { return m_text; }

  private:
    TextBox* m_box;
    // The text as it was given. The widget's label holds the escaped form, for example "a@@b" for
    // "a@b", so text() must not read it back from there.
    std::string m_text;
};

// ---------------------------------------------------------------------------------------------
// group: an engraved frame with its caption set into the top line.

class GroupFrame : public Fl_Box {
  public:
    explicit GroupFrame(const Rect& at) : Fl_Box(at.x, at.y, at.w, at.h) {
        set_flag(SHORTCUT_LABEL);
        align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }

  protected:
    // The frame's top line runs through the middle of the caption. With y 100 and a caption 16
    // high the line is at 108 and the frame is 8 lower than the widget, so its bottom edge stays
    // at y + h. The caption is drawn last, over a gap in that line.
    void draw() override {
        fl_font(labelfont(), labelsize());
        const int caption_h = fl_height();
        const int top = y() + caption_h / 2;
        draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), color());
        if (!label() || !*label())
            return;
        int caption_w = 0, ignored = 0;
        measure_label(caption_w, ignored);
        // Four pixels of ground on each side of the text, but at least 8 pixels of frame line left
        // at both ends. A text of 40 gives a gap of 48 from x + 8, with the text in the 44 pixels
        // from x + 12; in a frame 100 wide the gap stops growing at 84.
        caption_w = std::min(caption_w + 8, w() - 16);
        // The gap is filled with the parent's colour so that it looks like the window showing
        // through the line.
        Fl_Color ground = parent() ? parent()->color() : color();
        fl_color(ground);
        fl_rectf(x() + 8, y(), caption_w, caption_h);
        draw_label(x() + 12, y(), caption_w - 4, caption_h,
                   FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    }
};

// The frame is a plain box and not an Fl_Group: the controls seen inside it are not its children,
// and hiding or deactivating the frame does not touch them. Each control gets the flags of its
// groups through its own apply.
class GroupControl final : public Control {
  public:
    GroupControl(const ControlSpec& spec, const WindowSpec& window)
        : Control(spec), m_frame(new GroupFrame(spec.at)), m_text(spec.text) {
        set_label_look(*m_frame, look_of(spec, window));
        m_frame->copy_label(fl_label(m_text, LabelText::caption).c_str());
    }
    Fl_Widget* widget() const override { return m_frame; }
    Fl_Widget* focus_widget() const override { return nullptr; }
    void set_text(std::string_view text) override {
        m_text = text;
        m_frame->copy_label(fl_label(m_text, LabelText::caption).c_str());
        m_frame->redraw();
    }
    std::string text() const override { return m_text; }

  private:
    GroupFrame* m_frame;
    std::string m_text;
};

// ---------------------------------------------------------------------------------------------
// edit: one line (a drop-down list of choices when it has them) or several; read-only ones
// stay selectable.

// A field's text in the look's font (the fixed-width face for a mono field) and colour; one-line
// inputs and text views have these properties alike.
template <class Field> void set_text_look(Field& field, const Look& look, bool mono) {
    // The mono flag changes just the face, so size and bold still come from the look.
    Font font = look.font;
    if (mono)
        font.face = Face::mono;
    field.textfont(fl_face(font));
    field.textsize(font.size);
    field.textcolor(look.foreground);
}

void set_field_look(Fl_Input_& input, const Look& look, bool mono) {
    set_text_look(input, look, mono);
    // Without a background in the look the input keeps FLTK's own colour.
    if (look.background)
        input.color(*look.background);
}

// A one-line field. The ordinary and the read-only ground are both worked out at construction, so
// apply can switch between them without the window's spec.
class LineEditControl final : public Control {
  public:
    LineEditControl(const ControlSpec& spec, const WindowSpec& window)
        : Control(spec), m_input(new Fl_Input(spec.at.x, spec.at.y, spec.at.w, spec.at.h)),
          m_colour(look_of(spec, window).background.value_or(FL_WHITE)),
          m_read_only_colour(read_only_colour(window)) {
        set_field_look(*m_input, look_of(spec, window), spec.mono);
        // A length of 0 means no limit of ours; FLTK's own maximum then stays in force.
        if (spec.max_length)
            m_input->maximum_size(static_cast<int>(spec.max_length));
        m_input->value(spec.text.c_str());
        m_input->readonly(spec.read_only);
    }
    Fl_Widget* widget() const override { return m_input; }
    // The caret goes to the end and the mark to the start, and what lies between them is the
    // selection: for "abc", caret 3 and mark 0.
    void select_all() override { m_input->position(m_input->size(), 0); }
    // A new text in a field that holds the keyboard is all selected, as when it got it; the
    // same text again leaves the caret and selection where they are.
    void set_text(std::string_view text) override {
        if (text == m_input->value())
            return;
        // The std::string is needed because a string_view need not end in a zero; the input makes
        // its own copy, so the temporary may go.
        m_input->value(std::string(text).c_str());
        if (Fl::focus() == m_input)
            select_all();
    }
    std::string text() const override { return m_input->value(); }
    void apply(bool visible, bool usable, bool protect) override {
        Control::apply(visible, usable, protect);
        // A field that is read-only by its spec stays so when protection is lifted. A protected
        // field is made read-only and not inactive, so its text can still be selected and copied.
        m_input->readonly(protect || spec().read_only);
        // The colour follows protection alone: a field that is read-only by its spec keeps its
        // ordinary ground.
        m_input->color(protect ? m_read_only_colour : m_colour);
        m_input->redraw();
    }

  private:
    Fl_Input* m_input;
    Fl_Color m_colour;
    Fl_Color m_read_only_colour;
};

// An input with a drop-down list beside it. The outer widget is a group of the two, so showing and
// hiding act on the group, while focus, text and colour go to the input inside it.
class ChoiceEditControl final : public Control {
  public:
    ChoiceEditControl(const ControlSpec& spec, const WindowSpec& window)
        : Control(spec), m_choice(new Fl_Input_Choice(spec.at.x, spec.at.y, spec.at.w, spec.at.h)),
          m_read_only_colour(read_only_colour(window)) {
        const Look look = look_of(spec, window);
        set_field_look(*m_choice->input(), look, spec.mono);
        // Read back after the look is applied, so that without a background in the look this is
        // FLTK's own input colour, which apply puts back when protection ends.
        m_colour = m_choice->input()->color();
        if (spec.max_length)
            m_choice->input()->maximum_size(static_cast<int>(spec.max_length));
        Fl_Menu_Button* menu = m_choice->menubutton();
        // The list takes its font from the input, so a mono field also gets a mono list.
        menu->textfont(m_choice->input()->textfont());
        menu->textsize(m_choice->input()->textsize());
        // Menu labels are drawn with FLTK's marks, so each choice is added as a literal label
        // and the input takes the choice itself, not the label.
        for (const std::string& choice : spec.choices) {
            // add() reads a "/" in a name as the path of a submenu, while replace() takes the text
            // as it stands. Adding a placeholder and then renaming it keeps a choice such as "a/b"
            // a single item.
            int at = menu->add("x");
            menu->replace(at, fl_label(choice, LabelText::literal).c_str());
        }
        // This takes the place of Fl_Input_Choice's own callback, which would copy the item's
        // label into the input: "R&D" is labelled "R&&D" in the menu and would arrive with both
        // marks.
        menu->callback(&ChoiceEditControl::chosen, this);
        m_choice->value(spec.text.c_str());
    }
    Fl_Widget* widget() const override { return m_choice; }
    Fl_Widget* focus_widget() const override { return m_choice->input(); }
    void select_all() override { m_choice->input()->position(m_choice->input()->size(), 0); }
    void set_text(std::string_view text) override {
        if (text == m_choice->value())
            return;
        m_choice->value(std::string(text).c_str());
        if (Fl::focus() == m_choice->input())
            select_all();
    }
    std::string text() const override { return m_choice->value(); }
    void apply(bool visible, bool usable, bool protect) override {
        Control::apply(visible, usable, protect);
        m_choice->input()->readonly(protect || spec().read_only);
        m_choice->input()->color(protect ? m_read_only_colour : m_colour);
        // A read-only input does not stop the list from changing it, so protection also shuts the
        // menu button. Activating the whole group does not undo that, because the button has an
        // inactive flag of its own; it is cleared here once the control is usable and unprotected.
        if (protect)
            m_choice->menubutton()->deactivate();
        else if (usable)
            m_choice->menubutton()->activate();
        m_choice->redraw();
    }

  private:
    // The menu index is used as the index into the spec's choices, which works because the items
    // were added in that order, one for each choice. Anything added to the menu besides the
    // choices would shift the two against each other.
    static void chosen(Fl_Widget*, void* data) {
        auto* self = static_cast<ChoiceEditControl*>(data);
        const int at = self->m_choice->menubutton()->value();
        const auto& choices = self->spec().choices;
        // value() is -1 while nothing has been picked, so the sign is tested before the cast to an
        // unsigned type.
        if (at < 0 || static_cast<std::size_t>(at) >= choices.size())
            return;
        self->m_choice->input()->value(choices[static_cast<std::size_t>(at)].c_str());
        // The click went to the menu button; the keyboard is handed to the input so that the user
        // can go on typing there.
        self->m_choice->input()->take_focus();
    }

    Fl_Input_Choice* m_choice;
    Fl_Color m_colour = FL_WHITE;
    Fl_Color m_read_only_colour;
};

// A field of several lines. FLTK keeps such text in a buffer apart from the widget, so the text
// goes in and out through m_buffer and the view redraws itself from it.
class MultiLineEditControl final : public Control {
  public:
    MultiLineEditControl(const ControlSpec& spec, const WindowSpec& window)
        : Control(spec), m_buffer(std::make_unique<Fl_Text_Buffer>()),
          m_read_only_colour(read_only_colour(window)) {
        const Rect& at = spec.at;
        // Fl_Text_Display shows and selects text but does not edit it; Fl_Text_Editor derives from
        // it, so one pointer type serves both.
        m_view = spec.read_only ? new Fl_Text_Display(at.x, at.y, at.w, at.h)
                                : new Fl_Text_Editor(at.x, at.y, at.w, at.h);
        // The view holds a plain pointer to the buffer, which belongs to this control; the buffer
        // must live as long as the view uses it.
        m_view->buffer(m_buffer.get());
        const Look look = look_of(spec, window);
        set_text_look(*m_view, look, spec.mono);
        m_colour = look.background.value_or(FL_WHITE);
        m_view->color(m_colour);
        // Wraps at the view's width for display only: no line breaks go into the buffer, so text()
        // gives back the lines as they were entered. The 0 is a margin that this mode does not
        // use.
        m_view->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
        m_buffer->text(spec.text.c_str());
    }
    Fl_Widget* widget() const override { return m_view; }
    void set_text(std::string_view text) override { m_buffer->text(std::string(text).c_str()); }
    std::string text() const override {
        // The buffer returns a copy allocated with malloc that the caller must release, hence free
        // as the deleter. A null result is given back as an empty text.
        std::unique_ptr<char, decltype(&std::free)> all(m_buffer->text(), &std::free);
        return all ? std::string(all.get()) : std::string();
    }
    void apply(bool visible, bool usable, bool protect) override {
        Control::apply(visible, usable, protect);
        m_view->color(protect ? m_read_only_colour : m_colour);
        m_view->redraw();
    }

  private:
    std::unique_ptr<Fl_Text_Buffer> m_buffer;
    Fl_Text_Display* m_view = nullptr;
    Fl_Color m_colour = FL_WHITE;
    Fl_Color m_read_only_colour;
};

// ---------------------------------------------------------------------------------------------
// display: one line of text in a sunken field; neither the mouse nor the keyboard gets in.

class DisplayField : public Fl_Output {
  public:
    using Fl_Output::Fl_Output;
    // Returning 0 tells FLTK that the event was not taken. Refusing the push also keeps a drag
    // selection from starting, and refusing the focus leaves the keyboard with the control that
    // has it.
    int handle(int event) override {
        switch (event) {
        case FL_FOCUS:
        case FL_PUSH:
        case FL_DRAG:
        case FL_RELEASE:
        case FL_KEYBOARD:
            return 0;
        default:
            return Fl_Output::handle(event);
        }
    }
};

class DisplayControl final : public Control {
  public:
    DisplayControl(const ControlSpec& spec, const WindowSpec& window)
        : Control(spec), m_field(new DisplayField(spec.at.x, spec.at.y, spec.at.w, spec.at.h)) {
        const Look look = look_of(spec, window);
        set_field_look(*m_field, look, spec.mono);
        // The field gets the read-only ground unless the spec asks for a colour of its own.
        if (!look.background)
            m_field->color(read_only_colour(window));
        m_field->clear_visible_focus();
        // Must come after the look is set, because set_text measures the text with the field's
        // font.
        set_text(spec.text);
    }
    Fl_Widget* widget() const override { return m_field; }
    Fl_Widget* focus_widget() const override { return nullptr; }
    // A text wider than the field (a long path) is shown whole as the field's tooltip.
    void set_text(std::string_view text) override {
        const std::string value(text);
        m_field->value(value.c_str());
        // fl_width measures in the current drawing font, which may be any widget's, so the field's
        // own is selected first.
        fl_font(m_field->textfont(), m_field->textsize());
        // The room for text is the width less the borders and 6 pixels. With a field 200 wide and
        // borders of 4 in all, 190 remain: a text 191 wide gets a tooltip, one 190 wide does not.
        const int inside = m_field->w() - Fl::box_dw(m_field->box()) - 6;
        // Null takes away the tooltip of an earlier, longer text.
        m_field->copy_tooltip(fl_width(value.c_str()) > inside ? value.c_str() : nullptr);
    }
    std::string text() const override { return m_field->value(); }

  private:
    DisplayField* m_field;
};

// ---------------------------------------------------------------------------------------------
// Push buttons (of the window and of its embedded lists) never take the cursor, so Enter and
// Esc keep their own meaning; the "&" letters of their captions are the window's.

class PushButton : public Fl_Button {
  public:
    PushButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) { clear_visible_focus(); }
    // Its "&" letter is the window's to handle (letter_action).
    int handle(int event) override {
        return event == FL_FOCUS || event == FL_SHORTCUT ? 0 : Fl_Button::handle(event);
    }
};

// ---------------------------------------------------------------------------------------------
// check: a check box with its caption.

class CheckBox : public Fl_Check_Button {
  public:
    using Fl_Check_Button::Fl_Check_Button;
    int handle(int event) override {
        return event == FL_SHORTCUT ? 0 : Fl_Check_Button::handle(event); // the window's letter
    }
};

class CheckControl final : public Control {
  public:
    CheckControl(const ControlSpec& spec, const WindowSpec& window, ControlEvents& events)
        : Control(spec), m_box(new CheckBox(spec.at.x, spec.at.y, spec.at.w, spec.at.h)),
          m_events(events) {
        set_label_look(*m_box, look_of(spec, window));
        m_box->copy_label(fl_label(spec.text, LabelText::caption).c_str());
        if (spec.wrap)
            m_box->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);
        m_box->callback(&CheckControl::clicked, this);
    }
    Fl_Widget* widget() const override { return m_box; }
    // Setting the value from the program does not run FLTK's callback, so it is not reported as a
    // click.
    void set_checked(bool on) override { m_box->value(on ? 1 : 0); }
    bool checked() const override { return m_box->value() != 0; }
    std::string text() const override { return spec().text; }
    void apply(bool visible, bool usable, bool protect) override {
        // A check box has no read-only state, so protection is shown by making it inactive; its
        // value can still be read and set by the program.
        Control::apply(visible, usable && !protect, protect);
    }

  private:
    // FLTK has already changed the tick when this runs, so checked() gives the new state. Without
    // reports_clicks the change is not announced and is found when the program reads it.
    static void clicked(Fl_Widget*, void* data) {
        auto* self = static_cast<CheckControl*>(data);
        if (self->spec().reports_clicks)
            self->m_events.check_clicked(self->spec());
    }

    Fl_Check_Button* m_box;
    ControlEvents& m_events;
};

// ---------------------------------------------------------------------------------------------
// button: pressed with the mouse or its "&" letter.

class ButtonControl final : public Control {
  public:
    ButtonControl(const ControlSpec& spec, const WindowSpec& window, ControlEvents& events)
        : Control(spec), m_button(new PushButton(spec.at.x, spec.at.y, spec.at.w, spec.at.h)),
          m_events(events) {
        const Look look = look_of(spec, window);
        set_label_look(*m_button, look);
        if (look.background)
            m_button->color(*look.background);
        m_button->copy_label(fl_label(spec.text, LabelText::caption).c_str());
        m_button->callback(&ButtonControl::pressed, this);
    }
    Fl_Widget* widget() const override { return m_button; }
    Fl_Widget* focus_widget() const override { return nullptr; }
    std::string text() const override { return spec().text; }
    void apply(bool visible, bool usable, bool protect) override {
        // As with a check box, a protected button is made inactive, so it cannot be pressed.
        Control::apply(visible, usable && !protect, protect);
    }

  private:
    static void pressed(Fl_Widget*, void* data) {
        auto* self = static_cast<ButtonControl*>(data);
        self->m_events.button_pressed(self->spec());
    }

    PushButton* m_button;
    ControlEvents& m_events;
};

// ---------------------------------------------------------------------------------------------
// grid: rows in columns.

class GridControl final : public Control {
  public:
    GridControl(const ControlSpec& spec, const WindowSpec& window, ControlEvents& events)
        : Control(spec), m_table(new GridTable(spec.at, spec.columns, look_of(spec, window))) {
        // The table calls this later, so both this control and the events object must still exist
        // then. The spec is fetched through "this" because the constructor's parameter hides the
        // method of the same name.
        m_table->on_choose = [this, &events] { events.row_chosen(this->spec()); };
    }
    Fl_Widget* widget() const override { return m_table; }
    void set_rows(std::vector<Row> rows) override { m_table->set_rows(std::move(rows)); }
    void set_column_visible(std::size_t column, bool visible) override {
        m_table->set_column_visible(column, visible);
    }
    void set_rows_cursor(std::optional<std::size_t> cursor,
                         std::optional<std::size_t> selected) override {
        m_table->set_cursor(cursor, selected);
    }
    std::optional<std::size_t> cursor_row() const override { return m_table->cursor_row(); }
    std::optional<std::size_t> selected_row() const override { return m_table->selected_row(); }
    std::size_t row_count() const override { return m_table->rows_shown().size(); }

  private:
    GridTable* m_table;
};

// ---------------------------------------------------------------------------------------------
// image: a picture, scaled down to fit.

class ImageControl final : public Control {
  public:
    explicit ImageControl(const ControlSpec& spec) : Control(spec), m_box(new ImageBox(spec.at)) {}
    Fl_Widget* widget() const override { return m_box; }
    Fl_Widget* focus_widget() const override { return nullptr; }
    void set_image(std::optional<Image> picture) override { m_box->set(std::move(picture)); }
    // The pointer leads into the picture box, so it must not be kept after the widget is gone. An
    // empty optional behind it means that no picture is set.
    const std::optional<Image>* image() const override { return &m_box->picture(); }

  private:
    ImageBox* m_box;
};

// ---------------------------------------------------------------------------------------------
// embedded: a list with its own buttons (and a preview of the selected row when asked for);
// a button, a double click on a row or Enter finishes it with an answer.

class EmbeddedControl final : public Control {
  public:
    // Lays out the list at the top left, the preview (if any) to its right and the buttons below.
    // In an area of 508 by 300 the list and preview are 300 - 28 - 8 = 264 high; the list is (508
    // - 8) * 3 / 5 = 300 wide, and the preview gets the remaining 508 - 300 - 8 = 200.
    EmbeddedControl(const ControlSpec& spec, const WindowSpec& window, ControlEvents& events)
        : Control(spec), m_events(events) {
        const Rect& at = spec.at;
        const Look look = look_of(spec, window);
        // Creating an Fl_Group also opens it, so the widgets made from here to end() become its
        // children. Their positions are still counted from the window, which is why at.x and at.y
        // are added to each.
        m_group = new Fl_Group(at.x, at.y, at.w, at.h);
        const int list_h = at.h - k_button_height - k_gap;
        const bool preview = static_cast<bool>(spec.embedded.preview);
        const int list_w = preview ? (at.w - k_gap) * 3 / 5 : at.w;
        m_list = new GridTable({at.x, at.y, list_w, list_h}, spec.embedded.columns, look);
        // A row chosen in the list ends the control in the same way as a button without an answer
        // of its own.
        m_list->on_choose = [this] { finish_with_row(); };
        if (preview) {
            m_preview = new ImageBox({at.x + list_w + k_gap, at.y, at.w - list_w - k_gap, list_h});
            m_list->on_select = [this] { show_preview(); };
        }
        // The buttons in a row at the bottom right, each as wide as its caption needs.
        fl_font(fl_face(look.font), look.font.size);
        int right = at.x + at.w;
        const auto& buttons = spec.embedded.buttons;
        std::vector<int> widths;
        // The caption's width plus 24 pixels, but at least 90: a caption 50 wide gives 90, one 86
        // wide gives 110.
        for (const FinishButton& button : buttons)
            widths.push_back(std::max(90, static_cast<int>(fl_width(button.caption.c_str())) + 24));
        // Placed from the last button to the first, so that they read in the spec's order and the
        // last one ends at the right edge. With that edge at 508 and widths 90 and 110, the second
        // starts at 398 and the first at 300. Testing before the decrement ends the unsigned count
        // at 0 and skips the loop when there are no buttons.
        for (std::size_t i = buttons.size(); i-- > 0;) {
            right -= widths[i];
            auto* push =
                new PushButton(right, at.y + at.h - k_button_height, widths[i], k_button_height);
            right -= k_gap;
            set_label_look(*push, look);
            push->copy_label(fl_label(buttons[i].caption, LabelText::caption).c_str());
            push->callback(&EmbeddedControl::pressed, this);
            m_buttons.push_back({push, i});
        }
        // Closes the group; without this, the controls made next for the window would become
        // children of this one.
        m_group->end();
        // The list, preview and buttons keep their sizes if the group is resized.
        m_group->resizable(nullptr);
    }
    Fl_Widget* widget() const override { return m_group; }
    Fl_Widget* focus_widget() const override { return m_list; }
    void set_rows(std::vector<Row> rows) override {
        m_list->set_rows(std::move(rows));
        // New rows can put another entry, or none, behind the selection, so the preview is brought
        // up to date after they are in.
        show_preview();
    }
    void set_rows_cursor(std::optional<std::size_t> cursor,
                         std::optional<std::size_t> selected) override {
        m_list->set_cursor(cursor, selected);
        show_preview();
    }
    std::optional<std::size_t> cursor_row() const override { return m_list->cursor_row(); }
    std::optional<std::size_t> selected_row() const override { return m_list->selected_row(); }
    std::size_t row_count() const override { return m_list->rows_shown().size(); }
    // The answer is the value of the selected row, not its visible cells. The row number counts
    // within rows_shown(), so it has to be looked up there. No selected row gives no answer.
    std::optional<std::string> selected_answer() const override {
        std::optional<std::size_t> row = m_list->selected_row();
        if (!row)
            return std::nullopt;
        return m_list->rows_shown()[*row].value;
    }

  private:
    struct ButtonAt {
        Fl_Button* widget;
        // The button's place in the spec. It is stored because m_buttons is filled from right to
        // left and so runs in the opposite order.
        std::size_t index;
    };

    // All the buttons share this callback, so the one pressed is found by its widget.
    static void pressed(Fl_Widget* widget, void* data) {
        auto* self = static_cast<EmbeddedControl*>(data);
        for (const ButtonAt& button : self->m_buttons) {
            if (button.widget != widget)
                continue;
            const FinishButton& spec = self->spec().embedded.buttons[button.index];
            // A button without an answer of its own stands for "take the selected row"; any other
            // gives its fixed answer whether or not a row is selected.
            if (spec.answer.empty())
                self->finish_with_row();
            else
                self->m_events.finished(self->spec(), spec.answer);
        }
    }
    // Does nothing when no row is selected, so the control stays open until there is something to
    // answer with.
    void finish_with_row() {
        if (std::optional<std::string> answer = selected_answer())
            m_events.finished(spec(), *answer);
    }
    void show_preview() {
        if (!m_preview)
            return;
        std::optional<std::size_t> row = m_list->selected_row();
        // The spec's function gets the row number and makes the picture each time this runs.
        // Without a selected row the box is emptied, so that no earlier row's picture stays.
        m_preview->set(row ? spec().embedded.preview(*row) : std::nullopt);
    }

    ControlEvents& m_events;
    Fl_Group* m_group = nullptr;
    GridTable* m_list = nullptr;
    // Null when the spec has no preview function; show_preview relies on that to do nothing.
    ImageBox* m_preview = nullptr;
    std::vector<ButtonAt> m_buttons;
};

} // namespace

// The control keeps a reference to the events object in the kinds that report something, so that
// object must outlive the control.
std::unique_ptr<Control> make_control(const ControlSpec& spec, const WindowSpec& window,
                                      ControlEvents& events) {
    switch (spec.kind) {
    case ControlKind::label:
        return std::make_unique<LabelControl>(spec, window);
    case ControlKind::group:
        return std::make_unique<GroupControl>(spec, window);
    case ControlKind::edit:
        // The order decides when a spec asks for both: several lines win over choices, which are
        // then not offered, and a field with neither is a plain input.
        if (spec.multiline)
            return std::make_unique<MultiLineEditControl>(spec, window);
        if (!spec.choices.empty())
            return std::make_unique<ChoiceEditControl>(spec, window);
        return std::make_unique<LineEditControl>(spec, window);
    case ControlKind::display:
        return std::make_unique<DisplayControl>(spec, window);
    case ControlKind::check:
        return std::make_unique<CheckControl>(spec, window, events);
    case ControlKind::button:
        return std::make_unique<ButtonControl>(spec, window, events);
    case ControlKind::grid:
        return std::make_unique<GridControl>(spec, window, events);
    case ControlKind::image:
        return std::make_unique<ImageControl>(spec);
    case ControlKind::embedded:
        return std::make_unique<EmbeddedControl>(spec, window, events);
    case ControlKind::colour_button:
        return make_colour_button_control(spec, window, events);
    }
    // The switch has no default, so a compiler can warn when a new kind is not handled. A value
    // that matches no case is shown as a label, so the caller gets a control in any case.
    return std::make_unique<LabelControl>(spec, window);
}

} // namespace vuro::ui::fltk
