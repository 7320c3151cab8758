/*
 * Turns a button's properties into a paint plan: rectangles, a state and the slot of the picture
 * to draw. The picture for a state is made on first need, with the face colour painted into it,
 * and kept in a program-wide cache that groups pictures by size. A change of bitmap, image count
 * or face colour must therefore discard the stored pictures, or the next plan would show old ones.
 * The cache lives by a count of glyph holders, and a finished plan can be written out as one line
 * of text.
 */
#include "platform/ui/colour_button/button.hpp"

#include "platform/ui/text.hpp"
#include "platform/ui/toolkit.hpp"

#include <algorithm>

namespace vuro::ui {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb k_white{255, 255, 255};
constexpr Rgb k_grey{128, 128, 128};
// The system colours the button paints with; fixed here.
constexpr Rgb k_highlight{255, 255, 255};
constexpr Rgb k_shadow{128, 128, 128};

Rgb rgb(const Colour& colour) {
    return {colour.red, colour.green, colour.blue};
}

// Does not check its range, so x and y must lie inside the image. Rows are packed at three bytes a
// pixel: in an image 16 wide, (2, 1) starts at byte (16 + 2) * 3 = 54.
Rgb pixel(const Image& image, int x, int y) {
    std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// Drops pixels outside the image; the disabled silhouette relies on this, as its shifted copy runs
// one pixel past the right and bottom edges.
void put(Image& image, int x, int y, const Rgb& colour) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    std::copy(colour.begin(), colour.end(), image.rgb.begin() + static_cast<std::ptrdiff_t>(at));
}

Image filled(Size size, const Rgb& colour) {
    Image image{size.w, size.h, {}};
    image.rgb.reserve(static_cast<std::size_t>(size.w) * size.h * 3);
    for (int i = 0; i < size.w * size.h; ++i)
        image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
    return image;
}

GlyphCache*& cache_instance() {
    static GlyphCache* cache = nullptr;
    return cache;
}
int& holder_count() {
    static int count = 0;
    return count;
}

} // namespace

const KindEntry& kind_entry(ButtonKind kind) {
    // Indexed by the value of ButtonKind, so the rows must stay in the order of that enum.
    static const KindEntry entries[] = {
        {false, false, 0, "", ""},
        {true, false, 1, "BBCOK", "OK"},
        {false, true, 2, "BBCCANCEL", "Cancel"},
        {false, false, 0, "BBCHELP", "&Help"},
        {true, false, 6, "BBCYES", "&Yes"},
        {false, true, 7, "BBCNO", "&No"},
        {false, false, 0, "BBCCLOSE", "&Close"},
        {false, false, 3, "BBCABORT", "Abort"},
        {false, false, 4, "BBCRETRY", "&Retry"},
        {false, false, 5, "BBCIGNORE", "&Ignore"},
        {false, false, 8, "BBCALL", "&All"},
    };
    return entries[static_cast<std::size_t>(kind)];
}

// --------------------------------------------------------------------------------------------

int GlyphList::add(Image image) {
    // The lowest free slot is taken first. Used slots never move, because buttons keep their slot
    // numbers between paints.
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        if (!m_slots[slot]) {
            m_slots[slot] = std::move(image);
            ++m_count;
            return static_cast<int>(slot);
        }
    m_slots.push_back(std::move(image));
    ++m_count;
    return static_cast<int>(m_slots.size() - 1);
}

void GlyphList::remove(int slot) {
    auto& entry = m_slots.at(static_cast<std::size_t>(slot));
    // Leaves a hole instead of closing the gap, and a slot that is already empty does not lower
    // the count again.
    if (entry) {
        entry.reset();
        --m_count;
    }
}

GlyphCache* GlyphCache::program() {
    return cache_instance();
}

GlyphCache& GlyphCache::hold() {
    if (holder_count()++ == 0)
        cache_instance() = new GlyphCache;
    return *cache_instance();
}

void GlyphCache::let_go() {
    if (--holder_count() == 0 && cache_instance()->m_lists.empty()) {
        delete cache_instance();
        cache_instance() = nullptr;
    }
}

GlyphList& GlyphCache::list(Size size) {
    // Makes an empty list when the size has none yet; the size is passed twice, as the map's key
    // and as the list's constructor argument.
    return m_lists.try_emplace(size, size).first->second;
}

const GlyphList* GlyphCache::find(Size size) const {
    auto it = m_lists.find(size);
    return it == m_lists.end() ? nullptr : &it->second;
}

void GlyphCache::remove_if_empty(Size size) {
    auto it = m_lists.find(size);
    if (it != m_lists.end() && it->second.count() == 0)
        m_lists.erase(it);
}

// --------------------------------------------------------------------------------------------

ButtonGlyph::ButtonGlyph() {
    GlyphCache::hold();
}

ButtonGlyph::~ButtonGlyph() {
    // The pictures go before the hold does: let_go() deletes the cache only when no list is left
    // in it.
    discard();
    GlyphCache::let_go();
}

void ButtonGlyph::set_bitmap(std::optional<Image> bitmap) {
    discard();
    m_bitmap = std::move(bitmap);
    m_transparent = {128, 128, 0};
    if (!m_bitmap || m_bitmap->width <= 0 || m_bitmap->height <= 0) {
        m_bitmap.reset();
        return;
    }
    m_transparent = pixel(*m_bitmap, 0, m_bitmap->height - 1);
    // A bitmap of 32x16 gives 2 images and one of 80x16 gives 5, which is over the limit and so
    // counts as 1. The count cannot become 0, since a width below the height leaves a remainder.
    // Other proportions keep the count set before.
    if (m_bitmap->width % m_bitmap->height == 0) {
        int count = m_bitmap->width / m_bitmap->height;
        m_num_glyphs = count > 4 ? 1 : count;
    }
}

Colour ButtonGlyph::transparent() const {
    return {m_transparent[0], m_transparent[1], m_transparent[2]};
}

void ButtonGlyph::set_num_glyphs(int count) {
    if (count < 1)
        return;
    // The stored pictures were cut at the old image width, so they cannot serve the new count.
    discard();
    m_num_glyphs = std::min(count, 4);
}

Size ButtonGlyph::glyph_size() const {
    if (!m_bitmap)
        return {};
    // The division drops a remainder: a bitmap 33 wide with 2 images gives 16 each, and the last
    // column is never drawn.
    return {m_bitmap->width / m_num_glyphs, m_bitmap->height};
}

void ButtonGlyph::discard() {
    GlyphCache* cache = GlyphCache::program();
    for (int& index : m_index) {
        if (index >= 0 && cache) {
            // The list still exists for each index that is 0 or more, because that picture is
            // still counted in it; the list can be erased only after its last picture is gone.
            // m_list_size is used rather than glyph_size(), as it names the list the pictures were
            // really put into.
            cache->list(m_list_size).remove(index);
            cache->remove_if_empty(m_list_size);
        }
        index = -1;
    }
}

Image ButtonGlyph::make_image(ButtonState state, const Colour& face_colour) const {
    const Image& bitmap = *m_bitmap;
    Size size = glyph_size();
    Rgb face = rgb(face_colour);
    auto number = static_cast<int>(state);
    // A state without an image of its own falls back to the first one; with 2 images, down (2)
    // uses image 0 while disabled (1) has its own.
    if (number >= m_num_glyphs || (state == ButtonState::down && m_num_glyphs < 3))
        number = 0;
    Image out = filled(size, face);
    if (state == ButtonState::disabled && m_num_glyphs == 1) {
        // A silhouette of the picture's dark pixels, in highlight one pixel right and down,
        // then in shadow in place.
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < size.h; ++y)
                for (int x = 0; x < size.w; ++x) {
                    Rgb colour = pixel(bitmap, x, y);
                    // The weights add up to 100, so the limit means a brightness of 192 out of
                    // 255. A grey of 191 gives 19100 and is drawn; one of 192 gives 19200 and is
                    // left as face colour.
                    int light = colour[0] * 30 + colour[1] * 59 + colour[2] * 11;
                    if (colour == m_transparent || light >= 192 * 100)
                        continue;
                    // The shadow pass comes second so that it covers the highlight where the two
                    // overlap.
                    if (pass == 0)
                        put(out, x + 1, y + 1, k_highlight);
                    else
                        put(out, x, y, k_shadow);
                }
        return out;
    }
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
            // The images stand side by side, so image 1 of a 32x16 bitmap starts at column 16.
            Rgb colour = pixel(bitmap, number * size.w + x, y);
            if (colour == m_transparent)
                colour = face;
            else if (state == ButtonState::disabled && colour == k_white)
                colour = k_highlight;
            else if (state == ButtonState::disabled && colour == k_grey)
                colour = k_shadow;
            put(out, x, y, colour);
        }
    return out;
}

int ButtonGlyph::image_index(ButtonState state, const Colour& face) {
    if (!m_bitmap)
        return -1;
    // The face colour counts only when the picture is made. A later call with another face gets
    // the stored picture, unless discard() came in between.
    int& index = m_index[static_cast<std::size_t>(state)];
    if (index < 0) {
        m_list_size = glyph_size();
        index = GlyphCache::program()->list(m_list_size).add(make_image(state, face));
    }
    return index;
}

const Image* ButtonGlyph::image(ButtonState state, const Colour& face) {
    int index = image_index(state, face);
    // The pointer is for use at once: discarding the picture, or adding another to the same list,
    // can end its life.
    return index < 0 ? nullptr : &GlyphCache::program()->list(m_list_size).image(index);
}

// --------------------------------------------------------------------------------------------

ContentLayout lay_out_content(int x, int y, int w, int h, Size glyph, Size caption,
                              GlyphLayout layout, int margin, int spacing) {
    // Works along one axis, across for left and right, down for top and bottom, so that one set of
    // formulas serves the four layouts.
    bool across = layout == GlyphLayout::left || layout == GlyphLayout::right;
    int free = across ? w : h;
    int glyph_length = across ? glyph.w : glyph.h;
    int caption_length = across ? caption.w : caption.h;
    // Centred the other way.
    int glyph_other = across ? (h - glyph.h + 1) / 2 : (w - glyph.w + 1) / 2;
    int caption_other = across ? (h - caption.h + 1) / 2 : (w - caption.w + 1) / 2;
    // Must come before the cases below: a lone glyph or caption then has spacing 0, even if -1 was
    // asked for, and is centred instead of being placed by thirds.
    if (caption_length == 0 || glyph_length == 0)
        spacing = 0;
    // A value of -1 means "work it out". With 100 free, a glyph of 16 and a caption of 30, both at
    // -1 give (100 - 46) / 3 = 18 for each. Margin -1 with spacing 4 gives 51 / 2 = 25, so on the
    // left the glyph starts at 25 and the caption at 45.
    if (margin == -1 && spacing == -1) {
        margin = (free - glyph_length - caption_length) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (free - glyph_length - spacing - caption_length + 1) / 2;
    } else if (spacing == -1) {
        spacing = (free - margin - glyph_length - caption_length) / 2;
    }
    int glyph_at = 0;
    int caption_at = 0;
    if (layout == GlyphLayout::left || layout == GlyphLayout::top) {
        glyph_at = margin;
        caption_at = glyph_at + glyph_length + spacing;
    } else {
        // Measured from the far end: in the same example with margin 25 and spacing 4, the glyph
        // starts at 59 and the caption at 25.
        glyph_at = free - margin - glyph_length;
        caption_at = glyph_at - spacing - caption_length;
    }
    ContentLayout out;
    if (across) {
        out.glyph = {x + glyph_at, y + glyph_other, glyph.w, glyph.h};
        out.caption = {x + caption_at, y + caption_other, caption.w, caption.h};
    } else {
        out.glyph = {x + glyph_other, y + glyph_at, glyph.w, glyph.h};
        out.caption = {x + caption_other, y + caption_at, caption.w, caption.h};
    }
    return out;
}

// --------------------------------------------------------------------------------------------

ColourButton::ColourButton() = default;

void ColourButton::set_color(const Colour& colour) {
    Rgb wanted = rgb(colour);
    if (wanted == m_color)
        return;
    m_color = wanted;
    // The glyph assigned to itself: its images of the old colour go.
    m_glyph.discard();
    // A new colour counts as a change by hand, so kind() reads custom afterwards; setting the same
    // colour again returns above and keeps the kind.
    m_modified_glyph = true;
}

void ColourButton::set_glyph(std::optional<Image> bitmap) {
    m_glyph.set_bitmap(std::move(bitmap));
    m_modified_glyph = true;
}

void ColourButton::set_num_glyphs(int count) {
    m_glyph.set_num_glyphs(count);
}

void ColourButton::set_margin(int margin) {
    if (margin >= -1)
        m_margin = margin;
}

// Reading can change the button: once a difference is seen, custom is stored, and putting the old
// settings back does not bring the kind back. The caption is not compared.
ButtonKind ColourButton::kind() {
    if (m_kind != ButtonKind::custom) {
        const KindEntry& entry = kind_entry(m_kind);
        if (m_modified_glyph || m_default != entry.is_default || m_cancel != entry.cancel ||
            m_modal_result != entry.modal_result)
            m_kind = ButtonKind::custom;
    }
    return m_kind;
}

void ColourButton::set_kind(ButtonKind kind) {
    if (kind != ButtonKind::custom) {
        const KindEntry& entry = kind_entry(kind);
        m_default = entry.is_default;
        m_cancel = entry.cancel;
        m_modal_result = entry.modal_result;
        m_caption = entry.caption;
        m_glyph.set_bitmap(button_glyph(entry.glyph));
        // Must follow set_bitmap(), which may set a count from the picture's proportions.
        m_glyph.set_num_glyphs(2);
        // Cleared here so that the kind's own picture does not make kind() read custom.
        m_modified_glyph = false;
    }
    m_kind = kind;
}

PaintPlan ColourButton::plan(int w, int h, bool enabled, bool pressed, bool has_focus,
                             bool is_focused, Size caption_size) {
    PaintPlan plan;
    std::array<int, 4> r{0, 0, w, h};
    auto shrink = [](std::array<int, 4>& rect, int by) {
        rect = {rect[0] + by, rect[1] + by, rect[2] - 2 * by, rect[3] - 2 * by};
    };
    // Disabled wins over pressed for the picture, while plan.pressed still follows the argument.
    plan.state = !enabled ? ButtonState::disabled : pressed ? ButtonState::down : ButtonState::up;
    plan.pressed = pressed;
    if (is_focused || has_focus) {
        plan.frame = true;
        shrink(r, 1);
    }
    plan.face = r;
    if (!pressed)
        shrink(r, 2); // inside the raised edge
    // For a 75x25 button that is neither pressed nor focused, the face is 0,0 75x25 and the
    // content area ends up as 3,3 69x19.
    shrink(r, 1);
    if (is_focused) {
        // The default button starts again from the whole client area, so its content area is 1,1
        // 73x23 for 75x25, whatever was taken off for the edge.
        r = {0, 0, w, h};
        shrink(r, 1);
    }
    // Moves the content one pixel right and down without changing its size.
    if (pressed) {
        r[0] += 1;
        r[1] += 1;
    }
    Colour face{m_color[0], m_color[1], m_color[2]};
    // May add a picture to the cache, which is why planning is not const.
    plan.image_index = m_glyph.image_index(plan.state, face);
    plan.content =
        lay_out_content(r[0], r[1], r[2], r[3], m_glyph.glyph_size(),
                        m_caption.empty() ? Size{} : caption_size, m_layout, m_margin, m_spacing);
    if (is_focused) {
        plan.focus_rect = true;
        plan.focus = {4, 4, w - 8, h - 8};
    }
    return plan;
}

void configure(ColourButton& button, const ColourButtonSpec& spec, std::string caption) {
    button.set_color(Colour{spec.face[0], spec.face[1], spec.face[2]});
    button.set_glyph(spec.glyph);
    // Comes after set_glyph(), whose count from the proportions stands when the settings give
    // none.
    if (spec.num_glyphs > 0)
        button.set_num_glyphs(spec.num_glyphs);
    button.set_layout(spec.layout);
    button.set_margin(spec.margin);
    button.set_spacing(spec.spacing);
    button.set_default(spec.is_default);
    button.set_cancel(spec.cancel);
    button.set_caption(std::move(caption));
}

std::string describe(const ColourButton& button, const PaintPlan& plan) {
    // Indexed by the value of ButtonState, so the names must keep that enum's order.
    static constexpr const char* states[] = {"up", "disabled", "down", "exclusive"};
    auto rect = [](const std::array<int, 4>& r) {
        return std::to_string(r[0]) + "," + std::to_string(r[1]) + " " + std::to_string(r[2]) +
               "x" + std::to_string(r[3]);
    };
    const auto& face = button.color();
    return button.caption() + " | face " + std::to_string(face[0]) + "," + std::to_string(face[1]) +
           "," + std::to_string(face[2]) + " | " + states[static_cast<int>(plan.state)] +
           " | image " + std::to_string(plan.image_index) + " | glyph " + rect(plan.content.glyph) +
           " | caption " + rect(plan.content.caption);
}

std::string scripted_colour_button(const ControlSpec& control, std::string_view caption,
                                   const Font& font, bool enabled) {
    ColourButton button;
    configure(button, control.colour_button, std::string(caption));
    const auto marks = static_cast<std::size_t>(std::count(caption.begin(), caption.end(), '&'));
    // Each "&" marks a shortcut and takes no width: "&Yes" counts as 3 characters, which at font
    // size 12 gives 19.8, cut to 19.
    const std::size_t characters = utf8_length(caption) - marks;
    Size caption_size{static_cast<int>(static_cast<double>(characters) * font.size * 0.55),
                      font.size};
    bool is_focused = control.colour_button.is_default && enabled;
    // The button lives only for this call, so its picture leaves the cache again on return.
    return describe(button, button.plan(control.at.w, control.at.h, enabled, false, false,
                                        is_focused, caption_size));
}

} // namespace vuro::ui
