/*
 * Reads single characters at fixed positions of the command line's print options and turns them
 * into the adjustments, layout and signature choices that the print steps use.
 * prepare_print_options fills ctx.choices and goes on to the signature images only when they are
 * asked for. The lookups give an unlisted character a default, so a blank means no adjustment and
 * layout 6.
 */
#include "checks/run/print_options.hpp"

#include "checks/run/printing/signature_fields.hpp"
#include "records/codec.hpp"

namespace vuro::checks {

namespace {

// The result is added to the form's vertical offset of 325 in PrintSession::open_job: code '3'
// gives 325 - 150 = 175.
int page_adjustment_of(char code) {
    switch (code) {
    case '1':
        return -50;
    case '2':
        return -100;
    case '3':
        return -150;
    case '4':
        return -200;
    case '5':
        return 50;
    case '6':
        return 100;
    case '7':
        return 150;
    case '8':
        return 200;
    default:
        return 0;
    }
}

int micr_shift_of(char code) {
    switch (code) {
    case '1':
        return -30;
    case '2':
        return -20;
    case '3':
        return -10;
    case '4':
        return 10;
    case '5':
        return 20;
    case '6':
        return 30;
    default:
        return 0;
    }
}

} // namespace

char layout_code_of(std::string_view print_options) {
    switch (print_options[1]) {
    case '1':
        return '8';
    case '2':
        return '9';
    default:
        return '6';
    }
}

char reprint_source_of(std::string_view print_options) {
    return print_options[4];
}

// Returns a view into the options, valid only as long as they are; with fewer than five characters
// substr throws.
std::string_view check_date_of(std::string_view print_options) {
    return print_options.substr(5, 6);
}

bool is_usable_check_date(std::string_view date) {
    return date.size() == 6 && records::is_digits(date) && date != "000000";
}

void prepare_print_options(RunContext& ctx, const SignatureImages& bank_images) {
    const std::string_view options = ctx.print_options;
    PrintChoices& choices = ctx.choices;
    choices.page_adjustment = page_adjustment_of(options[0]);
    choices.layout_code = layout_code_of(options);
    records::put_text(ctx.frame.block, frame::host_block::small_font_flag, "S");
    choices.signature_images = bank_images;
    choices.signatures = options[2] == 'Y';
    // The image names stay untested on this path; place_signatures writes blank images instead of
    // them.
    if (!choices.signatures)
        return;
    prepare_signatures(ctx.frame, ctx.choices);
    // The shift stays as it was when the signature list turned signatures off.
    if (choices.signatures)
        choices.micr_shift = micr_shift_of(options[3]);
}

} // namespace vuro::checks
