// The colour bitmap button: a push button with a glyph and a caption on a face of its own
// colour. This is its model in plain code, shared by every back end: the properties and their
// rules, the kinds, the layout of glyph and caption, the glyph images of each state (RGB, the
// transparent colour replaced by the face colour) kept in one program-wide glyph list per glyph
// size, and the plan of what one paint draws where. The window back end draws that plan; the
// scripted back end writes it into the transcript.
#pragma once

#include "platform/ui/image.hpp"
#include "platform/ui/toolkit.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vuro::ui {

enum class ButtonKind : std::uint8_t {
    custom,
    ok,
    cancel,
    help,
    yes,
    no,
    close,
    abort,
    retry,
    ignore,
    all
};
enum class ButtonStyle : std::uint8_t { auto_detect, win31, new_style };
enum class ButtonState : std::uint8_t { up, disabled, down, exclusive };

struct Size {
    int w = 0;
    int h = 0;
    friend bool operator==(const Size&, const Size&) = default;
    friend auto operator<=>(const Size&, const Size&) = default;
};

struct KindEntry {
    bool is_default;
    bool cancel;
    int modal_result;
    std::string_view glyph; // the name of its picture
    std::string_view caption;
};
// The kind's settings; bkCustom has none (all false, 0, empty).
const KindEntry& kind_entry(ButtonKind kind);

// An image list of one image size with its used slots.
class GlyphList {
  public:
    explicit GlyphList(Size size) : m_size(size) {}
    Size size() const { return m_size; }
    int add(Image image); // the slot it went into
    void remove(int slot);
    const Image& image(int slot) const { return *m_slots.at(static_cast<std::size_t>(slot)); }
    int count() const { return m_count; }

  private:
    Size m_size;
    std::vector<std::optional<Image>> m_slots;
    int m_count = 0;
};

// The program's glyph lists, one per image size: made by the first glyph holder, released with
// the last one; a list whose count drops to zero is removed.
class GlyphCache {
  public:
    // The cache while a glyph holder exists, else null.
    static GlyphCache* program();
    GlyphList& list(Size size);
    const GlyphList* find(Size size) const;
    void remove_if_empty(Size size);
    std::size_t list_count() const { return m_lists.size(); }

  private:
    friend class ButtonGlyph;
    static GlyphCache& hold();
    static void let_go();

    std::map<Size, GlyphList> m_lists;
};

// The glyph of one button: the bitmap of one to four images side by side (up, disabled, down,
// exclusive), its transparent colour and the images made for each state.
class ButtonGlyph {
  public:
    ButtonGlyph();
    ~ButtonGlyph();
    ButtonGlyph(const ButtonGlyph&) = delete;
    ButtonGlyph& operator=(const ButtonGlyph&) = delete;

    // Takes the bitmap; the transparent colour is its bottom-left pixel, and a width that is a
    // whole multiple of the height up to 4 gives that many images (more gives 1).
    void set_bitmap(std::optional<Image> bitmap);
    const std::optional<Image>& bitmap() const { return m_bitmap; }
    Colour transparent() const;
    int num_glyphs() const { return m_num_glyphs; }
    void set_num_glyphs(int count); // 1 to 4; above 4 gives 4, below 1 is refused
    Size glyph_size() const;

    // The state's image in the glyph list, made on first need with `face` for the transparent
    // colour; -1 without a bitmap.
    int image_index(ButtonState state, const Colour& face);
    const Image* image(ButtonState state, const Colour& face);
    void discard();

  private:
    Image make_image(ButtonState state, const Colour& face) const;

    std::optional<Image> m_bitmap;
    std::array<std::uint8_t, 3> m_transparent{128, 128, 0};
    int m_num_glyphs = 1;
    std::array<int, 4> m_index{-1, -1, -1, -1};
    Size m_list_size;
};

// Where glyph and caption go in R, positions relative to the window like R's.
struct ContentLayout {
    std::array<int, 4> glyph;   // x, y, w, h
    std::array<int, 4> caption; // x, y, w, h
    friend bool operator==(const ContentLayout&, const ContentLayout&) = default;
};
ContentLayout lay_out_content(int x, int y, int w, int h, Size glyph, Size caption,
                              GlyphLayout layout, int margin, int spacing);

struct PaintPlan {
    bool frame = false;      // a 1-pixel window-frame outline round the client area
    bool pressed = false;    // a shadow border; else the raised edge of two pixels
    std::array<int, 4> face; // the rectangle the edge or border goes round, filled with the colour
    ButtonState state = ButtonState::up;
    int image_index = -1;
    ContentLayout content;
    bool focus_rect = false;    // the dotted rectangle
    std::array<int, 4> focus{}; // its place
};

class ColourButton {
  public:
    ColourButton();

    const std::array<std::uint8_t, 3>& color() const { return m_color; }
    void set_color(const Colour& colour);
    ButtonGlyph& glyph() { return m_glyph; }
    const ButtonGlyph& glyph() const { return m_glyph; }
    void set_glyph(std::optional<Image> bitmap);
    void set_num_glyphs(int count);

    GlyphLayout layout() const { return m_layout; }
    void set_layout(GlyphLayout layout) { m_layout = layout; }
    int margin() const { return m_margin; }
    void set_margin(int margin); // below -1 is refused
    int spacing() const { return m_spacing; }
    void set_spacing(int spacing) { m_spacing = spacing; }
    ButtonStyle style() const { return m_style; }
    void set_style(ButtonStyle style) { m_style = style; }

    bool is_default() const { return m_default; }
    void set_default(bool on) { m_default = on; }
    bool cancel() const { return m_cancel; }
    void set_cancel(bool on) { m_cancel = on; }
    int modal_result() const { return m_modal_result; }
    void set_modal_result(int result) { m_modal_result = result; }
    const std::string& caption() const { return m_caption; }
    void set_caption(std::string caption) { m_caption = std::move(caption); }

    // Reads bkCustom (and keeps it) once Default, Cancel or ModalResult differ from the kind's
    // or a glyph was given by hand.
    ButtonKind kind();
    void set_kind(ButtonKind kind);

    // What one paint draws in a client area of w by h: `pressed` and `has_focus` as the user
    // holds it, `is_focused` when it is the window's default button now.
    PaintPlan plan(int w, int h, bool enabled, bool pressed, bool has_focus, bool is_focused,
                   Size caption_size);

  private:
    std::array<std::uint8_t, 3> m_color{212, 208, 200};
    ButtonGlyph m_glyph;
    GlyphLayout m_layout = GlyphLayout::left;
    int m_margin = -1;
    int m_spacing = 4;
    ButtonStyle m_style = ButtonStyle::auto_detect;
    ButtonKind m_kind = ButtonKind::custom;
    bool m_default = false;
    bool m_cancel = false;
    int m_modal_result = 0;
    bool m_modified_glyph = false;
    std::string m_caption;
};

// The button that a control's settings and caption describe.
void configure(ColourButton& button, const ColourButtonSpec& spec, std::string caption);

// What the transcript shows of a button as drawn: caption, face colour, state, image index and
// the glyph's and caption's rectangles.
std::string describe(const ColourButton& button, const PaintPlan& plan);

// The transcript's value of a colour button control as the scripted back end shows it: no font
// is measured there, so a caption is taken as 0.55 of the font size a character wide.
std::string scripted_colour_button(const ControlSpec& control, std::string_view caption,
                                   const Font& font, bool enabled);

// The named glyph picture ("BBCOK" ... "BBCALL", and the installer's "CHECK", "CROSS"); nullopt
// for another name.
std::optional<Image> button_glyph(std::string_view name);

// A picture in XPM text (one character a pixel, colours as "#RRGGBB" or "None").
Image parse_xpm(const char* const* lines);

} // namespace vuro::ui
