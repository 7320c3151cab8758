// The print options of the command line (80 characters, the same for every request):
//
//   POSITION  SIZE  ITEM                   VALUES
//          0     1  PAGE_ADJUSTMENT_CODE   "1".."4" moves the page up 50..200, "5".."8" down
//                                          50..200 (thousandths of an inch), else none
//          1     1  FORM_CHOICE            "1" layout 8, "2" layout 9, else layout 6
//          2     1  SIGNATURE_CHOICE       "Y" prints the signature images
//          3     1  MICR_ADJUSTMENT_CODE   with signatures: "1".."3" -30..-10, "4".."6" +10..+30
//          4     1  REPRINT_SOURCE         mode "7 ": "1" new numbers, "2" the request's work file
//          5     6  CHECK_DATE             YYMMDD of the checks of modes "5 " and "7 "
#pragma once

#include "checks/run/run_context.hpp"

#include <string_view>

namespace vuro::checks {

char layout_code_of(std::string_view print_options);

// The choices of the print options into the run; the block's small-font flag becomes "S".
// With signatures asked for, prepares `bank_images` (the request's bank's, blanks for a
// sample) and may turn signatures off (prepare_signatures).
void prepare_print_options(RunContext& ctx, const SignatureImages& bank_images);

char reprint_source_of(std::string_view print_options);
std::string_view check_date_of(std::string_view print_options);

// Six digits and not "000000".
bool is_usable_check_date(std::string_view date);

} // namespace vuro::checks
