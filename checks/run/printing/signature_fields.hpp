// The signature images of the MICR forms (layouts "6" and "8"): the bank's two image names
// prepared for a run, the form's two image fields set to them inside a print job (when the
// job starts and again when a later request prints into it), and the forms put back before
// the job ends. Layout "9" has no image fields: its calls do nothing.
#pragma once

#include "checks/run/printing/print_choices.hpp"
#include "checks/run/printing/print_session.hpp"
#include "frame/frame.hpp"

#include <string_view>

namespace vuro::checks {

// The image name of an image field that prints nothing.
inline constexpr std::string_view k_blank_image = "(blank).bmp";

// The two image names of a bank's MICR record.
SignatureImages signature_images_of(std::string_view cshkrn_record);

// Performed when the print options ask for signatures, with choices.signatures on: the
// installation folder becomes "Install" with the default folder and the final separator, as
// the print library takes it; a missing, empty or blank signature list
// turns choices.signatures off; each image name that is blank, is not a plain file name, or
// names no file of some size in the signature folder becomes "(blank).bmp".
void prepare_signatures(frame::Frame& frame, PrintChoices& choices);

// Codes 5, 0 (the layout's form), per image 8 and 7 (the image name, "(blank).bmp" for a
// blank one or with signatures off) and, with a MICR shift, 8, 36 and 7 that move the field
// by it; then 87. The results are not tested.
void place_signatures(PrintSession& print, const PrintChoices& choices);

// Codes 5, 15, 12 and 87: the forms as the form file has them. The results are not tested.
void close_signature_form(PrintSession& print, const PrintChoices& choices);

} // namespace vuro::checks
