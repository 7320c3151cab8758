#include "platform/print/render_page.hpp"

#include "platform/print/micr_glyphs.hpp"

#include <algorithm>
#include <vector>

namespace vuro::print {

namespace {

Point moved(Point at, Mils shift) {
    return {at.x, at.y + shift};
}

// Characters without a glyph, such as the blanks that stand for characters drawn elsewhere, do not
// count.
bool has_ink(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return !micr_glyph(c).empty(); });
}

// The E-13B glyphs of the line's characters, each in its own place.
void draw_micr_glyphs(PdfDocument& doc, const MicrField& micr, std::string_view text, Mils shift) {
    const Point at = moved(micr.at, shift);
    // Centres the glyph in its place: a pitch of 120 and 8 columns of 12 would leave 24, so 12 on
    // each side.
    const Mils margin = (k_micr_pitch_mils - k_micr_columns * k_micr_grid_mils) / 2;
    std::vector<MilsRect> rects;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Mils left = at.x + static_cast<Mils>(i) * k_micr_pitch_mils + margin;
        // Glyph rows count upwards from the line while page positions grow downwards, so the top
        // edge is found by subtracting.
        for (const GlyphRect& g : micr_glyph(text[i]))
            rects.push_back(
                {{left + g.x * k_micr_grid_mils, at.y - (g.y + g.height) * k_micr_grid_mils},
                 g.width * k_micr_grid_mils,
                 g.height * k_micr_grid_mils});
    }
    doc.fill(rects);
}

void draw_static_print(PdfDocument& doc, const Form& form, Mils shift) {
    for (const Rule& rule : form.rules)
        doc.rule(moved(rule.from, shift), moved(rule.to, shift), rule.weight);
    for (const Box& box : form.boxes)
        doc.box({moved(box.at, shift), box.width, box.height}, box.weight);
    for (const Caption& caption : form.captions)
        doc.text(caption.font, caption.size, moved(caption.at, shift), caption.text);
}

} // namespace

std::string SharedPrint::show(PdfDocument& doc, const Form& form, std::string_view micr,
                              Mils shift) {
    std::string own(micr);
    std::string common(micr.size(), ' ');
    if (has_ink(micr)) {
        auto [it, first] = m_learned.try_emplace({form.id, shift});
        Learned& learned = it->second;
        if (first || learned.first_micr.size() != micr.size()) {
            // One page tells nothing of what stays: its line is drawn as its own.
            learned = {std::string(micr), std::vector<bool>(micr.size(), true)};
        } else {
            for (std::size_t i = 0; i < micr.size(); ++i) {
                learned.fixed[i] = learned.fixed[i] && micr[i] == learned.first_micr[i];
                if (learned.fixed[i])
                    std::swap(own[i], common[i]);
            }
        }
    }
    const bool static_print = !form.rules.empty() || !form.boxes.empty() || !form.captions.empty();
    if (!static_print && !has_ink(common))
        return own;
    // A drawing is known by its form, shift and the MICR characters it holds.
    std::string key = form.id + '\n' + std::to_string(shift) + '\n' + common;
    if (auto found = m_drawings.find(key); found != m_drawings.end()) {
        doc.show_shared(found->second);
        return own;
    }
    doc.begin_shared();
    draw_static_print(doc, form, shift);
    if (form.micr)
        draw_micr_glyphs(doc, *form.micr, common, shift);
    m_drawings.emplace(std::move(key), doc.end_shared());
    return own;
}

void render_page(PdfDocument& doc, SharedPrint& shared, const Form& form, std::string_view image,
                 Mils shift) {
    doc.begin_page(form.page_width, form.page_height);
    const std::string_view micr =
        form.micr ? image.substr(form.micr->offset, form.micr->width) : std::string_view{};
    const std::string own_micr = shared.show(doc, form, micr, shift);
    for (const TextField& field : form.fields) {
        const std::size_t length = field.line_length();
        for (std::size_t line = 0; line < field.lines; ++line) {
            const Point at{field.at.x,
                           field.at.y + shift + static_cast<Mils>(line) * field.line_spacing};
            // With offset 100 and length 30, the third line is read from byte 160.
            doc.text(field.font, field.size, at,
                     image.substr(field.offset + line * length, length));
        }
    }
    if (form.micr) {
        draw_micr_glyphs(doc, *form.micr, own_micr, shift);
        // The glyphs are filled shapes, not text. This adds the text, using the full line because
        // own_micr lacks the shared characters.
        doc.invisible_text(form.micr->font, k_micr_text_size, moved(form.micr->at, shift),
                           k_micr_pitch_mils, micr);
    }
}

} // namespace vuro::print
