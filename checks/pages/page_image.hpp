// The page image of one check form: a fixed run of bytes, blank until fields are put.
#pragma once

#include "checks/pages/forms.hpp"

#include <string>
#include <string_view>

namespace vuro::checks {

class PageImage {
  public:
    explicit PageImage(const FormSpec& form) : m_form(&form), m_bytes(form.page_length, ' ') {}

    const FormSpec& form() const { return *m_form; }
    std::string_view bytes() const { return m_bytes; }

    // Puts text into a field as a move does: cut to the width or padded with blanks.
    void put(const Field& field, std::string_view text);
    std::string_view text(const Field& field) const;
    // Line `index` (from 0) of the stub table of both stubs.
    void put_stub_line(std::size_t index, std::string_view line);
    // Every byte a blank again.
    void clear();

  private:
    const FormSpec* m_form;
    std::string m_bytes;
};

// A readable text of a page for golden files: one line per field, "offset part.name |text|",
// the stub tables one line per stub line; bytes outside printable ASCII as "\xNN".
std::string dump_page(const PageImage& page);

} // namespace vuro::checks
