#include "platform/print/render_page.hpp"

#include "platform/print/micr_glyphs.hpp"

#include <vector>

namespace vuro::print {

namespace {

// The invisible copy of the MICR line: a size whose characters stand about as high as the
// E-13B ones, spaced to the MICR pitch.
constexpr double k_micr_text_size = 9;

Point moved(Point at, Mils shift) {
    return {at.x, at.y + shift};
}

void draw_micr(PdfDocument& doc, const MicrField& micr, std::string_view text, Mils shift) {
    const Point at = moved(micr.at, shift);
    const Mils margin = (k_micr_pitch_mils - k_micr_columns * k_micr_grid_mils) / 2;
    std::vector<MilsRect> rects;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Mils left = at.x + static_cast<Mils>(i) * k_micr_pitch_mils + margin;
        for (const GlyphRect& g : micr_glyph(text[i]))
            rects.push_back(
                {{left + g.x * k_micr_grid_mils, at.y - (g.y + g.height) * k_micr_grid_mils},
                 g.width * k_micr_grid_mils,
                 g.height * k_micr_grid_mils});
    }
    doc.fill(rects);
    doc.invisible_text(micr.font, k_micr_text_size, at, k_micr_pitch_mils, text);
}

} // namespace

void render_page(PdfDocument& doc, const Form& form, std::string_view image, Mils shift) {
    doc.begin_page(form.page_width, form.page_height);
    for (const Rule& rule : form.rules)
        doc.rule(moved(rule.from, shift), moved(rule.to, shift), rule.weight);
    for (const Box& box : form.boxes)
        doc.box({moved(box.at, shift), box.width, box.height}, box.weight);
    for (const Caption& caption : form.captions)
        doc.text(caption.font, caption.size, moved(caption.at, shift), caption.text);
    for (const TextField& field : form.fields) {
        const std::size_t length = field.line_length();
        for (std::size_t line = 0; line < field.lines; ++line) {
            const Point at{field.at.x,
                           field.at.y + shift + static_cast<Mils>(line) * field.line_spacing};
            doc.text(field.font, field.size, at,
                     image.substr(field.offset + line * length, length));
        }
    }
    if (form.micr)
        draw_micr(doc, *form.micr, image.substr(form.micr->offset, form.micr->width), shift);
}

} // namespace vuro::print
