// What the print options of a run choose for its pages: the page and MICR adjustments, the
// layout, and the signature images of the bank being printed.
#pragma once

#include <array>
#include <string>

namespace vuro::checks {

// The two signature image names of a bank's MICR record, 12 characters each.
using SignatureImages = std::array<std::string, 2>;

// What the print options of the command line ask for, the same for every request, with the
// signature images of the request's bank as they are prepared for printing.
struct PrintChoices {
    int page_adjustment = 0;   // thousandths of an inch added to the form's vertical offset
    char layout_code = '6';    // "6", "8" or "9"
    bool signatures = false;   // the signature images are printed
    int micr_shift = 0;        // thousandths of an inch added to the signature fields' position
    SignatureImages signature_images{std::string(12, ' '), std::string(12, ' ')};
};

} // namespace vuro::checks
