// What the print options of a run choose for its pages: the page and MICR adjustments, the
// layout, and the signature images of the bank being printed.
#pragma once

#include "records/layouts/cshkrn.hpp"

#include <array>
#include <string>

namespace vuro::checks {

// The two signature image names of a bank's MICR record.
using SignatureImages = std::array<std::string, 2>;

// Two blank image names.
inline SignatureImages blank_signature_images() {
    const std::size_t width = records::cshkrn::signature_image_1.width;
    return {std::string(width, ' '), std::string(width, ' ')};
}

// What the print options of the command line ask for, the same for every request, with the
// signature images of the request's bank as they are prepared for printing.
struct PrintChoices {
    int page_adjustment = 0; // thousandths of an inch added to the form's vertical offset
    char layout_code = '6';  // "6", "8" or "9"
    bool signatures = false; // the signature images are printed
    int micr_shift = 0;      // thousandths of an inch added to the signature fields' position
    SignatureImages signature_images = blank_signature_images();
};

} // namespace vuro::checks
