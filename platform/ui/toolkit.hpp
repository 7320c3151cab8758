// The one window interface of the system: the panel library, the message boxes and the
// installer open windows and boxes through a `ui::Toolkit` and speak to a `ui::Window` only by
// control id. No folder but fltk/ below includes a GUI toolkit's headers.
//
// How a back end plugs in:
// - A back end implements `Toolkit` (open a window from a `WindowSpec`, show a box) and
//   `Window` (the calls below, by control id). Texts are UTF-8; sizes and positions pixels.
// - Each back end has a folder of its own below this one: none/ (no windows), script/ (the
//   scripted back end) and fltk/ (the real windows, the library `vuro_ui_window`, the only one
//   that links the GUI toolkit). `choose_toolkit` (choose.hpp) picks one from VURO_UI,
//   VURO_UI_SCRIPT and VURO_UI_TRANSCRIPT.
// - Scripts are back-end independent: `Script` parses the steps (script/script.hpp) and
//   `ScriptPlayer` (script/player.hpp) plays them at each wait on a `ScriptTarget`, checks
//   them against what the window shows and writes the transcript. A back end that plays
//   scripts makes its windows `ScriptTarget`s, so the same script gives the same transcript on
//   every back end.
// - A new control kind (the installer's colour bitmap button) is one more `ControlKind`, its
//   own fields in `ControlSpec`, its `role_of` and `takes_cursor` entries (what a script may
//   do with it) and its widget in each back end; the colour button's model, shared by the back
//   ends, is in colour_button/.
#pragma once

#include "platform/ui/image.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::ui {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

enum class Face : std::uint8_t { sans, mono };

struct Font {
    Face face = Face::sans;
    int size = 14; // pixels
    bool bold = false;
};

// A control's own look; unset parts take the window's.
struct Style {
    std::optional<Font> font;
    std::optional<Colour> foreground;
    std::optional<Colour> background;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

enum class ControlKind : std::uint8_t {
    label,         // static text; `wrap` breaks it at words
    group,         // a frame with a caption; controls name it in `group`
    edit,          // text input; `multiline`, `read_only`, `mono`, `choices`
    display,       // read-only one-line text
    check,         // check box
    button,        // push button
    grid,          // list of rows in columns; the user moves a cursor row and selects a row
    image,         // a picture
    embedded,      // a list with its own buttons that finishes with an answer (see EmbeddedSpec)
    colour_button, // a push button with a glyph on a face of its own colour (colour_button/)
};

// What a script may do with a control of a kind.
enum class Role : std::uint8_t {
    passive,  // label, group, display, image: nothing
    text,     // `type`
    toggle,   // `tick`, `untick`
    push,     // `press`
    list,     // `select`
    finisher, // `select`, `finish`
};
Role role_of(ControlKind kind);
// Kinds that take the cursor (in the order of the controls: the tab order): the ones with
// input, and the colour button among the push buttons.
bool takes_cursor(ControlKind kind);

struct GridColumn {
    std::string title;
    int width = 0; // pixels
    bool right_aligned = false;
};

// One row of a grid or embedded list: its cells, and the answer it gives when chosen.
struct Row {
    std::vector<std::string> cells;
    std::string value;
};

// The buttons of an embedded control: pressing one finishes the control with `answer`, or
// with the selected row's value when `answer` is empty (as a double click on a row does).
struct FinishButton {
    std::string caption;
    std::string answer;
};

struct EmbeddedSpec {
    std::vector<GridColumn> columns;
    std::vector<FinishButton> buttons;
    // When set, a preview of the selected row is shown beside the list.
    std::function<std::optional<Image>(std::size_t row)> preview;
};

enum class GlyphLayout : std::uint8_t { left, right, top, bottom };

// A control's settings of the button, in a window's description.
struct ColourButtonSpec {
    std::array<std::uint8_t, 3> face{212, 208, 200};
    std::optional<Image> glyph;
    int num_glyphs = 0; // 0: as the glyph's width gives it
    GlyphLayout layout = GlyphLayout::left;
    int margin = -1;
    int spacing = 4;
    bool is_default = false; // Enter presses it
    bool cancel = false;     // Esc presses it
};

struct ControlSpec {
    std::string id;    // unique in the window
    std::string alias; // another name a script may use (a button's key word), or empty
    ControlKind kind = ControlKind::label;
    Rect at;           // relative to the window's inner area
    std::string text;  // caption or first text; "&" marks a shortcut letter in captions
    std::string group; // id of the group it sits in, or empty
    Style style;
    bool mono = false;                // edit: fixed-width font
    bool multiline = false;           // edit
    bool read_only = false;           // edit: shown, selectable, not changed by the user
    bool wrap = false;                // label, check: word wrap
    std::size_t max_length = 0;       // edit: at most that many characters (0: no limit)
    bool windows_1252 = false;        // edit: only characters that Windows-1252 holds are taken
    bool digits_only = false;         // edit: only the digits 0-9 are taken
    bool reports_clicks = false;      // check: a click ends the wait
    std::vector<std::string> choices; // edit: an editable drop-down list
    std::vector<GridColumn> columns;  // grid
    EmbeddedSpec embedded;            // embedded
    ColourButtonSpec colour_button;   // colour_button
};

struct WindowSpec {
    std::string name;             // scripts name the window by it
    std::string title;            // shown literally
    std::optional<Rect> inner;    // x, y: placement on the screen; w, h: the inner size
    bool fit_to_controls = false; // inner size from the visible controls instead of inner.w/h
    bool centred = false;         // centre of the screen instead of inner.x/y
    bool minimisable = true;      // the title bar offers to minimise it (never to maximise it)
    Colour background{236, 233, 216};
    Font font;
    std::optional<Image> icon;
    std::vector<ControlSpec> controls;
};

// The keys that end a wait.
enum class Key : std::uint8_t { enter, escape, tab, shift_tab, f4 };

enum class EventKind : std::uint8_t {
    key,           // `key`; a double click on a grid row answers Enter
    button,        // `control` pressed
    cursor_moved,  // the mouse put the cursor into `control`
    check_clicked, // `control` (one with reports_clicks) was clicked
    finished,      // the embedded `control` finished with `value`
    closed,        // the window was closed (or a script ran out or failed)
    rebuild,       // the window must be rebuilt (only a script answers it)
};

struct Event {
    EventKind kind = EventKind::closed;
    Key key = Key::enter;
    std::string control; // where it came from
    std::string cursor;  // the control holding the cursor after it, or empty
    std::string left;    // the control the cursor left (Tab, Shift+Tab, mouse), or empty
    std::string value;   // the answer of an embedded control
};

class Window {
  public:
    virtual ~Window() = default;

    virtual const WindowSpec& spec() const = 0;

    // Unknown ids are ignored by the setters and read as empty.
    virtual void set_text(std::string_view id, std::string_view text) = 0;
    virtual std::string text(std::string_view id) const = 0;
    virtual void set_checked(std::string_view id, bool on) = 0;
    virtual bool checked(std::string_view id) const = 0;
    virtual void set_rows(std::string_view id, std::vector<Row> rows) = 0;
    // Rows are 0-based; nullopt for none.
    virtual void set_rows_cursor(std::string_view id, std::optional<std::size_t> cursor_row,
                                 std::optional<std::size_t> selected_row) = 0;
    // A grid's column (0-based) hidden, or shown again: a hidden column takes no room.
    virtual void set_column_visible(std::string_view id, std::size_t column, bool visible) = 0;
    virtual std::optional<std::size_t> cursor_row(std::string_view id) const = 0;
    virtual std::optional<std::size_t> selected_row(std::string_view id) const = 0;
    virtual void set_image(std::string_view id, std::optional<Image> image) = 0;

    // Hiding or protecting a group does so to its members.
    virtual void set_visible(std::string_view id, bool visible) = 0;
    virtual void set_enabled(std::string_view id, bool enabled) = 0;
    virtual void set_protected(std::string_view id, bool protect) = 0;
    virtual void set_cursor(std::string_view id) = 0;
    virtual std::string cursor() const = 0;

    virtual void move(int x, int y) = 0;
    virtual void set_title(std::string_view title) = 0;
    virtual void set_busy(bool busy) = 0;

    // Lets the user work in this window (others stay shown) until an event ends the wait.
    virtual Event wait() = 0;
    // A picture of the window as shown; false when none can be written.
    virtual bool snapshot(const std::filesystem::path& file) = 0;
    virtual void close() = 0;
};

enum class BoxButtons : std::uint8_t { ok, yes_no };
enum class BoxIcon : std::uint8_t { information, question, error };

struct BoxSpec {
    std::string title;
    std::vector<std::string> lines; // as passed; a box shows its shown_lines
    BoxButtons buttons = BoxButtons::ok;
    BoxIcon icon = BoxIcon::information;
};

// The lines a box shows: the "[" that the host's programs put before each line marks the line
// and is not shown, nor are a line's trailing blanks or blank lines at the end.
std::vector<std::string> shown_lines(const BoxSpec& box);

inline constexpr int k_box_ok = 1;
inline constexpr int k_box_yes = 1;
inline constexpr int k_box_no = 2;
// What an unattended user answers: OK to information, No to a question (also on Esc/close).
int unattended_answer(const BoxSpec& box);

struct OpenResult {
    std::unique_ptr<Window> window; // null when the window could not be opened
    std::string reason;             // why not
};

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

class Toolkit {
  public:
    virtual ~Toolkit() = default;
    virtual std::string_view name() const = 0; // "none", "script", "window"
    virtual OpenResult open(const WindowSpec& spec) = 0;
    // Shows a modal box and answers 1 or 2.
    virtual int show_box(const BoxSpec& box) = 0;
    // Lets windows repaint and handle pending events without waiting.
    virtual void process_pending() {}
    virtual ScreenSize screen() const { return {}; }
    // Whether a step of the script played on it has failed (a run then ends with a failure).
    virtual bool script_failed() const { return false; }
};

// The window's control of that id or alias, or null.
const ControlSpec* find_control(const WindowSpec& spec, std::string_view id_or_alias);

// The control that Tab (forward) or Shift+Tab gives after `from`: the next one in the order of
// the controls, round the end, that takes the cursor and for which `can_take` holds; `from`
// when there is none, the first such control when `from` is empty or unknown.
std::string next_in_tab_order(const WindowSpec& spec, std::string_view from, bool forward,
                              const std::function<bool(const ControlSpec&)>& can_take);

// The event of a key pressed with the cursor on `cursor`. Tab and Shift+Tab move `cursor` on as
// next_in_tab_order gives, and the event names the control the cursor left. Enter on a push
// button that holds the cursor presses it; on an embedded list it finishes the list with the
// answer of its selected row (`selected_answer`, nullopt for none), as a double click does.
Event key_event(
    const WindowSpec& spec, std::string& cursor, Key key,
    const std::function<bool(const ControlSpec&)>& can_take,
    const std::function<std::optional<std::string>(const ControlSpec&)>& selected_answer);

// What a letter pressed with Alt does in a window, as in the dialogs of the desktop the panels
// come from. The letter's holders are the shown controls whose caption marks it with "&", in
// the order of the controls, each button of an embedded list a holder of its own. A label's or
// group's caption leads to the control after it in the tab order; any other holder leads to
// itself.
// - One holder: a button is pressed, a check box toggled, an embedded list's button finishes
//   the list; a caption's control gets the cursor.
// - Several holders: nothing is pressed; the cursor goes to the control of the next holder
//   after the cursor, round the end, among those whose control takes the cursor.
struct LetterAction {
    enum class Kind : std::uint8_t { none, move, press, toggle, finish };
    Kind kind = Kind::none;
    std::string control;    // the control moved to, pressed, toggled or finished
    std::size_t button = 0; // finish: the embedded list's button
};
// `shown` tells whether a control is shown with its caption as the window describes it (a
// caption the program has replaced marks no letter).
LetterAction letter_action(const WindowSpec& spec, std::string_view cursor, char letter,
                           const std::function<bool(const ControlSpec&)>& can_take,
                           const std::function<bool(const ControlSpec&)>& shown);

} // namespace vuro::ui
