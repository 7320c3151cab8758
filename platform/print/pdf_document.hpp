// One PDF document of a print job, written with libharu. Everything is placed in thousandths
// of an inch from the page's top left corner; text is single-byte (Windows Latin 1) in the
// TrueType fonts that the document was given.
#pragma once

#include "platform/print/form_file.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vuro::ui {
struct Image;
}

namespace vuro::print {

using RgbImage = ui::Image;

// libharu reported an error; the document is not usable after it.
class PdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct MilsRect {
    Point at; // top left
    Mils width;
    Mils height;
};

using FontFiles = std::map<std::string, std::filesystem::path, std::less<>>;

class PdfDocument {
  public:
    // `fonts`: font name -> TrueType file; a font is embedded when a page first uses it.
    explicit PdfDocument(FontFiles fonts);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void begin_page(Mils width, Mils height);

    // A drawing that several pages show is stored once, as a content stream of the document
    // that each of them refers to. begin_shared and show_shared come first on a page, right
    // after begin_page; the page that records a drawing shows it too.
    // What is drawn from begin_shared to end_shared is the shared drawing.
    void begin_shared();
    // The number that shows the drawing recorded since begin_shared.
    std::size_t end_shared();
    void show_shared(std::size_t drawing);
    // Text on its baseline at `at`; trailing blanks are dropped, control bytes print blank.
    void text(std::string_view font, double size, Point at, std::string_view text);
    // Text that readers find but that does not print, one character every `pitch` mils.
    void invisible_text(std::string_view font, double size, Point at, Mils pitch,
                        std::string_view text);
    // Filled black rectangles, filled as one shape.
    void fill(std::span<const MilsRect> rects);
    void rule(Point from, Point to, double weight);
    void box(const MilsRect& rect, double weight);
    // Images are stored once per document under a key, however many pages show them.
    void add_image(const std::string& key, const RgbImage& image);
    // The stored image scaled into `rect`; white prints as paper.
    void draw_image(std::string_view key, const MilsRect& rect);
    std::size_t page_count() const;

    // The file identifier that save writes into the document's trailer (both of its strings):
    // 32 hexadecimal digits. Throws PdfError for other text.
    void set_identifier(std::string_view hex_digits);

    // Writes the document to `path` (replacing what is there). Throws PdfError.
    void save(const std::filesystem::path& path);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vuro::print
