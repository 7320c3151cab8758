/*
 * Stores text in a page by field position and renders a page as readable text. The page is one
 * string of blanks as long as the form's page; put and put_stub_line write to it through a field's
 * offset and width. dump_page cuts the same string back into fields and stub lines, in the order
 * that page_fields gives.
 */
#include "checks/pages/page_image.hpp"

#include "records/codec.hpp"

#include <cstdio>
#include <stdexcept>

namespace vuro::checks {

void PageImage::put(const Field& field, std::string_view text) {
    records::put_text(m_bytes, field, text);
}

std::string_view PageImage::text(const Field& field) const {
    return records::get_text(m_bytes, field);
}

void PageImage::put_stub_line(std::size_t index, std::string_view line) {
    // Without this check the write would land behind the table: on MCRVSN, index 12 starts at 55 +
    // 12 * 75 = 955, where the stub's community line begins. It throws before either stub is
    // touched.
    if (index >= m_form->lines_per_stub)
        throw std::out_of_range("stub line beyond the stub");
    for (const StubFields& stub : m_form->stubs)
        put({"line", stub.lines.offset + index * m_form->line_length, m_form->line_length}, line);
}

void PageImage::clear() {
    m_bytes.assign(m_bytes.size(), ' ');
}

namespace {

void dump_line(std::string& out, std::size_t offset, std::string_view name, std::string_view text) {
    char head[48];
    std::snprintf(head, sizeof head, "%04zu %-24.*s |", offset, static_cast<int>(name.size()),
                  name.data());
    out += head;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so an escape in the dump cannot be mistaken for text
        // of the page.
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    out += "|\n";
}

} // namespace

std::string dump_page(const PageImage& page) {
    const FormSpec& form = page.form();
    std::string out;
    for (const PageField& pf : page_fields(form)) {
        const std::string part(pf.part);
        if (pf.field.name != "lines") {
            dump_line(out, pf.field.offset, part + '.' + std::string(pf.field.name),
                      page.text(pf.field));
            continue;
        }
        for (std::size_t n = 0; n < form.lines_per_stub; ++n) {
            // On MCRVSN the third line of stub 1 is at 55 + 2 * 75 = 205 and is named
            // stub1.line03.
            std::size_t offset = pf.field.offset + n * form.line_length;
            std::string number = std::to_string(n + 1);
            if (number.size() < 2)
                number.insert(0, "0");
            dump_line(out, offset, part + ".line" + number,
                      page.bytes().substr(offset, form.line_length));
        }
    }
    return out;
}

} // namespace vuro::checks
