// Places one page image on its form: the text fields, the MICR line and the static print.
// The image fields are the job's (they depend on the signature folder).
#pragma once

#include "platform/print/form_file.hpp"
#include "platform/print/pdf_document.hpp"

#include <string_view>

namespace vuro::print {

// Starts a new page of the form's size and draws `image` (the form's page_length bytes) on
// it, every position moved down by `shift` mils.
void render_page(PdfDocument& doc, const Form& form, std::string_view image, Mils shift);

} // namespace vuro::print
