// Places one page image on its form: the text fields, the MICR line and the static print.
// The image fields are the job's (they depend on the signature folder).
#pragma once

#include "platform/print/form_file.hpp"
#include "platform/print/pdf_document.hpp"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vuro::print {

// What the pages of one document have in common, drawn once: for each form and shift, its
// static print and the characters of the MICR line that have stayed the same on every page so
// far (the bank's numbers; the check number changes), kept as shared drawings of the document.
// Belongs to one document: a new document needs a new one.
class SharedPrint {
  public:
    // Starts the drawing of `image`'s page with what it shares with the document's other pages;
    // returns the MICR line with the characters already drawn blanked out.
    std::string show(PdfDocument& doc, const Form& form, std::string_view micr, Mils shift);

  private:
    struct Learned {
        std::string first_micr;  // of the first page with a MICR line
        std::vector<bool> fixed; // positions that have held first_micr's character on every page
    };
    std::map<std::pair<std::string, Mils>, Learned, std::less<>> m_learned;
    std::map<std::string, std::size_t, std::less<>> m_drawings; // by what they draw
};

// Starts a new page of the form's size and draws `image` (the form's page_length bytes) on
// it, every position moved down by `shift` mils.
void render_page(PdfDocument& doc, SharedPrint& shared, const Form& form, std::string_view image,
                 Mils shift);

} // namespace vuro::print
