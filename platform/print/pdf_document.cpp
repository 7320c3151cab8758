/*
 * Builds a PDF through libharu, turning positions in mils from the top left corner into points
 * from the bottom left. libharu reports errors to a handler that fills a slot in the shared state,
 * and the methods check that slot after their calls and throw. The state also remembers the open
 * text object and the font, size, mode and spacing in force, so that successive texts write only
 * what changes, while lines, fills and images close the text object first. A page must be begun
 * before anything is drawn, a shared drawing comes first on its page, and saving has to wait until
 * recording has ended.
 */
#include "platform/print/pdf_document.hpp"

#include "platform/print/bmp_image.hpp"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>

#include <algorithm>
#include <array>
#include <vector>

namespace vuro::print {

namespace {

// 72 points make an inch, so a page 8500 mils wide becomes 612 points.
constexpr double k_points_per_mil = 72.0 / 1000.0;
constexpr HPDF_UINT k_pages_per_node = 1000;

double points(Mils mils) {
    return mils * k_points_per_mil;
}

// libharu reports through a handler and carries on; the first error ends the document.
struct ErrorSlot {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

// Keeps the first error, since later ones may only follow from it. It does not throw: check() does
// that afterwards, so no exception has to pass through libharu's C frames.
void on_error(HPDF_STATUS error, HPDF_STATUS detail, void* user_data) {
    auto* slot = static_cast<ErrorSlot*>(user_data);
    if (slot->error == HPDF_OK)
        *slot = {error, detail};
}

// Four digits from the low 16 bits, highest first: 0x1058 gives "1058".
std::string hex(HPDF_STATUS value) {
    static constexpr char k_digits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text += k_digits[(value >> shift) & 0xF];
    return text;
}

// The explicit length 2 makes the NUL part of the set; without it the view would end before the
// NUL and hold the blank alone. Text of nothing but blanks and NULs comes back empty, which the
// callers take as nothing to draw.
std::string_view without_trailing_blanks(std::string_view text) {
    std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

} // namespace

// Lives on the heap for as long as the document does, because libharu holds the address of
// `errors`.
struct PdfDocument::State {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    double page_height = 0; // points
    bool in_text = false;
    // The text state of the page, set again only when it changes.
    bool invisible = false;
    // Null until text sets a font on this page or in this recording, which forces the first text
    // to write one.
    HPDF_Font font = nullptr;
    double font_size = 0;
    double char_space = 0;
    ErrorSlot errors;
    std::size_t pages = 0;
    FontFiles font_files;
    // Handles by font name, filled by find_font at first use; they belong to `doc`.
    std::map<std::string, HPDF_Font, std::less<>> fonts;
    std::map<std::string, HPDF_Image, std::less<>> images;
    // Shared drawings, and the fonts they use in the order each was first used in one. A page
    // names its fonts F1, F2, ... in the order it first uses them, so every page sets these
    // first, in this order, and a shared drawing's names mean the same fonts on every page.
    std::vector<HPDF_Dict> shared;
    std::vector<HPDF_Font> shared_fonts;
    bool recording = false;
    bool page_drawn = false; // something of the page's own was drawn since begin_page

    // Nothing clears the slot, so after one error each later check throws the same error again.
    void check() const {
        if (errors.error != HPDF_OK)
            throw PdfError("PDF writer error 0x" + hex(errors.error) + " (detail " +
                           std::to_string(errors.detail) + ")");
    }

    double x(Mils mils) const { return points(mils); }
    // PDF counts y upwards: on a page 792 points high, 1000 mils from the top is 792 - 72 = 720.
    double y(Mils mils) const { return page_height - points(mils); }

    // A rectangle of the current path.
    void rectangle(const MilsRect& r) const {
        // libharu wants the lower left corner, hence y + height. A rectangle at y 1000, 500 high,
        // on a 792 point page starts at 684 and reaches 36 points up to 720.
        HPDF_Page_Rectangle(
            page, static_cast<HPDF_REAL>(x(r.at.x)), static_cast<HPDF_REAL>(y(r.at.y + r.height)),
            static_cast<HPDF_REAL>(points(r.width)), static_cast<HPDF_REAL>(points(r.height)));
    }
    // Has to run before any path or image, which PDF does not allow inside a text object. It does
    // nothing when none is open.
    void end_text() {
        if (!in_text)
            return;
        HPDF_Page_EndText(page);
        in_text = false;
        check();
    }
    void begin_text(std::string_view font_name, double size, bool hidden) {
        if (!page)
            throw PdfError("text outside a page");
        if (!in_text) {
            HPDF_Page_BeginText(page);
            in_text = true;
        }
        HPDF_Font wanted = find_font(font_name);
        if (recording && std::ranges::find(shared_fonts, wanted) == shared_fonts.end())
            shared_fonts.push_back(wanted);
        // Font, size, mode and spacing outlast the end of a text object within a page, so these
        // remembered values still hold when a new one is opened.
        if (wanted != font || size != font_size) {
            HPDF_Page_SetFontAndSize(page, wanted, static_cast<HPDF_REAL>(size));
            font = wanted;
            font_size = size;
        }
        if (hidden != invisible) {
            HPDF_Page_SetTextRenderingMode(page, hidden ? HPDF_INVISIBLE : HPDF_FILL);
            invisible = hidden;
        }
        check();
    }
    // What is drawn next is the page's own (or the recorded drawing's).
    void drawing() {
        if (!page)
            throw PdfError("drawing outside a page");
        // While recording the flag stays down; end_shared raises it.
        if (!recording)
            page_drawn = true;
    }
    void first_on_page(const char* what) const {
        if (!page || page_drawn || recording)
            throw PdfError(std::string(what) + " only first on a page");
    }
    // Must follow whatever puts the page's graphics state back to its defaults (a new page, the
    // restore in end_shared). Otherwise a remembered value could match the wanted one and the
    // needed operator would be left out.
    void reset_text_state() {
        font = nullptr;
        font_size = 0;
        invisible = false;
        char_space = 0;
    }
    void set_char_space(double space) {
        if (space == char_space)
            return;
        HPDF_Page_SetCharSpace(page, static_cast<HPDF_REAL>(space));
        char_space = space;
        check();
    }
    // Loads a font file once per document. The handle is remembered only after both checks pass,
    // and WinAnsiEncoding fits the single-byte text that show() passes on.
    HPDF_Font find_font(std::string_view name) {
        auto it = fonts.find(name);
        if (it != fonts.end())
            return it->second;
        auto file = font_files.find(name);
        if (file == font_files.end())
            throw PdfError("no font \"" + std::string(name) + "\"");
        const char* loaded = HPDF_LoadTTFontFromFile(doc, file->second.c_str(), HPDF_TRUE);
        check();
        HPDF_Font font_handle = HPDF_GetFont(doc, loaded, "WinAnsiEncoding");
        check();
        fonts.emplace(std::string(name), font_handle);
        return font_handle;
    }
    // Replacing control bytes also keeps text after a NUL, where c_str() would otherwise seem to
    // end: "AB", NUL, "CD" prints as "AB CD".
    void show(Point at, std::string_view text) {
        std::string bytes(text);
        for (char& c : bytes)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x(at.x)), static_cast<HPDF_REAL>(y(at.y)),
                          bytes.c_str());
        check();
    }
};

PdfDocument::PdfDocument(FontFiles fonts) : m_state(std::make_unique<State>()) {
    m_state->font_files = std::move(fonts);
    m_state->doc = HPDF_New(&on_error, &m_state->errors);
    if (!m_state->doc)
        throw PdfError("PDF writer: out of memory");
    HPDF_SetCompressionMode(m_state->doc, HPDF_COMP_ALL);
    // One page-tree node holds a limited number of pages; a tree of nodes of this many pages
    // each holds jobs of any length.
    HPDF_SetPagesConfiguration(m_state->doc, k_pages_per_node);
    m_state->check();
}

// HPDF_Free releases the pages, fonts, images and streams with the document, so the other handles
// need no release of their own.
PdfDocument::~PdfDocument() {
    if (m_state->doc)
        HPDF_Free(m_state->doc);
}

void PdfDocument::begin_page(Mils width, Mils height) {
    // Acts on the previous page, so it must come before `page` is replaced.
    m_state->end_text();
    m_state->page = HPDF_AddPage(m_state->doc);
    m_state->check();
    HPDF_Page_SetWidth(m_state->page, static_cast<HPDF_REAL>(points(width)));
    HPDF_Page_SetHeight(m_state->page, static_cast<HPDF_REAL>(points(height)));
    m_state->page_height = points(height);
    m_state->reset_text_state();
    m_state->page_drawn = false;
    if (!m_state->shared_fonts.empty()) {
        HPDF_Page_BeginText(m_state->page);
        // Size 1 only serves to name the font. The remembered font stays null, so the page's first
        // text still sets its own font and size.
        for (HPDF_Font font : m_state->shared_fonts)
            HPDF_Page_SetFontAndSize(m_state->page, font, 1);
        HPDF_Page_EndText(m_state->page);
    }
    m_state->check();
    ++m_state->pages;
}

void PdfDocument::begin_shared() {
    m_state->first_on_page("a shared drawing");
    HPDF_Dict stream = nullptr;
    // From here on the page's operators go into the new stream, whose place in `shared` becomes
    // the drawing's number.
    HPDF_Page_New_Content_Stream(m_state->page, &stream);
    m_state->check();
    m_state->shared.push_back(stream);
    m_state->recording = true;
    // The drawing leaves the page's graphics state as it found it.
    HPDF_Page_GSave(m_state->page);
    m_state->check();
}

// The order matters: the text object and the saved graphics state must both be closed inside the
// shared stream, before a fresh stream takes the page's own content. The first drawing gets number
// 0.
std::size_t PdfDocument::end_shared() {
    if (!m_state->recording)
        throw PdfError("no shared drawing is being recorded");
    m_state->end_text();
    HPDF_Page_GRestore(m_state->page);
    HPDF_Page_New_Content_Stream(m_state->page, nullptr);
    m_state->check();
    m_state->recording = false;
    m_state->page_drawn = true;
    // The restore undid the font, mode and spacing that the drawing had set.
    m_state->reset_text_state();
    return m_state->shared.size() - 1;
}

void PdfDocument::show_shared(std::size_t drawing) {
    m_state->first_on_page("a shared drawing");
    if (drawing >= m_state->shared.size())
        throw PdfError("no shared drawing " + std::to_string(drawing));
    HPDF_Page_Insert_Shared_Content_Stream(m_state->page, m_state->shared[drawing]);
    m_state->check();
    m_state->page_drawn = true;
}

void PdfDocument::text(std::string_view font, double size, Point at, std::string_view text) {
    text = without_trailing_blanks(text);
    if (text.empty())
        return;
    m_state->drawing();
    m_state->begin_text(font, size, false);
    // An invisible text before this one may have left its own spacing in force.
    m_state->set_char_space(0);
    m_state->show(at, text);
}

void PdfDocument::invisible_text(std::string_view font, double size, Point at, Mils pitch,
                                 std::string_view text) {
    text = without_trailing_blanks(text);
    if (text.empty())
        return;
    m_state->drawing();
    m_state->begin_text(font, size, true);
    // Each character advances by the font's own width plus the character spacing.
    const double own = HPDF_Font_GetUnicodeWidth(m_state->font, '0') * size / 1000.0;
    m_state->set_char_space(points(pitch) - own);
    m_state->show(at, text);
}

void PdfDocument::fill(std::span<const MilsRect> rects) {
    if (rects.empty())
        return;
    m_state->drawing();
    m_state->end_text();
    HPDF_Page page = m_state->page;
    // All rectangles join one path that is filled once; where they overlap the area stays black.
    // An empty list has returned above, since there would be no path to fill.
    for (const MilsRect& r : rects)
        m_state->rectangle(r);
    HPDF_Page_Fill(page);
    m_state->check();
}

// The weight is in points, unlike the positions.
void PdfDocument::rule(Point from, Point to, double weight) {
    m_state->drawing();
    m_state->end_text();
    HPDF_Page page = m_state->page;
    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(weight));
    HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(m_state->x(from.x)),
                     static_cast<HPDF_REAL>(m_state->y(from.y)));
    HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(m_state->x(to.x)),
                     static_cast<HPDF_REAL>(m_state->y(to.y)));
    HPDF_Page_Stroke(page);
    m_state->check();
}

void PdfDocument::box(const MilsRect& r, double weight) {
    m_state->drawing();
    m_state->end_text();
    HPDF_Page page = m_state->page;
    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(weight));
    m_state->rectangle(r);
    // The stroke is centred on the edge, so half of the weight falls outside the rectangle.
    HPDF_Page_Stroke(page);
    m_state->check();
}

void PdfDocument::add_image(const std::string& key, const RgbImage& image) {
    // Eight bits for each of three colours: 200 by 50 pixels need 30000 bytes in `rgb`.
    HPDF_Image handle = HPDF_LoadRawImageFromMem(
        m_state->doc, image.rgb.data(), static_cast<HPDF_UINT>(image.width),
        static_cast<HPDF_UINT>(image.height), HPDF_CS_DEVICE_RGB, 8);
    m_state->check();
    // The mask gives a lowest and highest value for each colour, here 255 to 255, so only pure
    // white is left out; a grey of 254 is still painted.
    HPDF_Image_SetColorMask(handle, 255, 255, 255, 255, 255, 255);
    m_state->check();
    m_state->images.insert_or_assign(key, handle);
}

void PdfDocument::draw_image(std::string_view key, const MilsRect& r) {
    // Looked up before drawing(), so an unknown key leaves the page unmarked and its text object
    // open.
    auto it = m_state->images.find(key);
    if (it == m_state->images.end())
        throw PdfError("no image \"" + std::string(key) + "\"");
    m_state->drawing();
    m_state->end_text();
    HPDF_Page_DrawImage(m_state->page, it->second, static_cast<HPDF_REAL>(m_state->x(r.at.x)),
                        static_cast<HPDF_REAL>(m_state->y(r.at.y + r.height)),
                        static_cast<HPDF_REAL>(points(r.width)),
                        static_cast<HPDF_REAL>(points(r.height)));
    m_state->check();
}

std::size_t PdfDocument::page_count() const {
    return m_state->pages;
}

// Only upper case digits pass; "a7..." throws.
void PdfDocument::set_identifier(std::string_view hex_digits) {
    constexpr std::size_t k_bytes = 16;
    constexpr std::string_view k_digits = "0123456789ABCDEF";
    if (hex_digits.size() != 2 * k_bytes ||
        hex_digits.find_first_not_of(k_digits) != std::string_view::npos)
        throw PdfError("a file identifier is 32 hexadecimal digits");
    std::array<HPDF_BYTE, k_bytes> bytes{};
    // Two digits make a byte, the high one first: "A7" gives 10, then 10 * 16 + 7 = 167.
    for (std::size_t i = 0; i < hex_digits.size(); ++i)
        bytes[i / 2] = static_cast<HPDF_BYTE>(bytes[i / 2] * 16 + k_digits.find(hex_digits[i]));
    // libharu writes an /ID of its own only for encrypted documents; the trailer dictionary
    // takes ours as any other entry.
    HPDF_Doc doc = m_state->doc;
    HPDF_Array id = HPDF_Array_New(doc->mmgr);
    if (id) {
        // Each place in the array needs an object of its own, because a libharu container owns
        // what is added to it.
        HPDF_Array_Add(id, HPDF_Binary_New(doc->mmgr, bytes.data(), k_bytes));
        HPDF_Array_Add(id, HPDF_Binary_New(doc->mmgr, bytes.data(), k_bytes));
        HPDF_Dict_Add(doc->trailer, "ID", id);
    }
    m_state->check();
}

void PdfDocument::save(const std::filesystem::path& path) {
    if (m_state->recording)
        throw PdfError("a shared drawing is still being recorded");
    // An open text object would leave the last page's content unfinished.
    m_state->end_text();
    HPDF_SaveToFile(m_state->doc, path.c_str());
    m_state->check();
}

} // namespace vuro::print
