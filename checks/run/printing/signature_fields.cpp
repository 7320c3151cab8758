/*
 * Settles which signature images can be printed and writes their names into the two image fields
 * of the MICR form inside the print job. prepare_signatures comes first and replaces unusable
 * names in the choices. place_signatures then loads the form and fills its fields, once when the
 * job starts and again for a later request in the same job. close_signature_form undoes the set-up
 * before the job ends. Layouts without an entry in k_signature_forms, such as '9', pass through
 * placing and closing without a library call.
 */
#include "checks/run/printing/signature_fields.hpp"

#include "checks/pages/forms.hpp"
#include "frame/fixed_text.hpp"
#include "frame/server_settings.hpp"
#include "frame/signatures.hpp"
#include "platform/files/file.hpp"
#include "platform/print/blocks.hpp"
#include "records/codec.hpp"
#include "records/layouts/cshkrn.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vuro::checks {

namespace {

using print::FunctionCode;

constexpr std::size_t k_image_name_width = records::cshkrn::signature_image_1.width;

// The numbers of the two image fields in the MICR forms.
struct SignatureForm {
    char layout_code;
    std::array<std::uint16_t, 2> fields;
};
// The fields pair with PrintChoices::signature_images by position: on layout '8' the first image
// goes to field 83 and the second to field 84.
constexpr SignatureForm k_signature_forms[] = {{'6', {77, 78}}, {'8', {83, 84}}};

const SignatureForm* signature_form(char layout_code) {
    const auto found =
        std::ranges::find(k_signature_forms, layout_code, &SignatureForm::layout_code);
    return found == std::end(k_signature_forms) ? nullptr : found;
}

std::string blank_image() {
    return frame::fixed_text(k_blank_image, k_image_name_width);
}

// The tests run left to right, so a file is looked up only for a name that is not blank and that
// plain_file_name accepts. An empty file counts as unusable.
bool usable_image(frame::Frame& frame, std::string_view name) {
    return !records::is_blank(name) && files::plain_file_name(records::trimmed(name)) &&
           frame::check_signature_file(frame, name).size > 0;
}

// The form block that names the form to load: its five head words, zeros, the form id and
// the load option.
std::vector<char> form_block_for(std::string_view form_id) {
    namespace fb = print::form_block;
    std::vector<char> block(fb::k_length, '\0');
    // Each word takes the value at the same index of k_head_words, so the order of this list must
    // match that table.
    const records::Field words[] = {fb::list_length, fb::numeric_length, fb::text_length,
                                    fb::value_length, fb::value_size};
    for (std::size_t i = 0; i < std::size(words); ++i)
        records::put_binary(block, words[i], fb::k_head_words[i]);
    records::put_text(block, fb::form_id, form_id);
    records::put_text(block, fb::load_option, "y");
    return block;
}

// A field block with its head words and zeros elsewhere.
std::vector<char> empty_field_block() {
    namespace fl = print::field_block;
    std::vector<char> block(fl::k_length, '\0');
    const records::Field words[] = {fl::list_length, fl::numeric_length, fl::text_length,
                                    fl::value_length};
    for (std::size_t i = 0; i < std::size(words); ++i)
        records::put_binary(block, words[i], fl::k_head_words[i]);
    return block;
}

void set_image_field(PrintSession& print, std::vector<char>& block, std::uint16_t number,
                     std::string_view image, int shift) {
    namespace fl = print::field_block;
    // The field is read into the block before its value is replaced, so the write hands back the
    // field's other settings as they were read. The same block serves both fields in turn, which
    // is why the number is set first.
    records::put_binary(block, fl::number, number);
    print.call(FunctionCode::read_field, block);
    records::put_text(block, fl::value, image); // the name, then spaces to the block's end
    print.call(FunctionCode::write_field, block);
    if (shift == 0)
        return;
    // The shift is relative to the position just read: a y of 500 with a shift of -20 is written
    // as 480. With a shift of 0 the position is never touched.
    records::put_binary(block, fl::number, number);
    print.call(FunctionCode::read_field, block);
    print.call(FunctionCode::read_field_position, block);
    const std::string_view view(block.data(), block.size());
    print::put_word(block, fl::y, static_cast<std::int16_t>(print::get_word(view, fl::y) + shift));
    print.call(FunctionCode::write_field, block);
}

} // namespace

SignatureImages signature_images_of(std::string_view cshkrn_record) {
    return {std::string(records::get_text(cshkrn_record, records::cshkrn::signature_image_1)),
            std::string(records::get_text(cshkrn_record, records::cshkrn::signature_image_2))};
}

void prepare_signatures(frame::Frame& frame, PrintChoices& choices) {
    // The folder rule of the print library, which draws the images: a blank "Install" looks
    // in the default folder, as the print does.
    frame::get_install_path(frame);
    // The list can only turn signatures off; it does not turn them on.
    if (!frame::read_signature_account_list(frame))
        choices.signatures = false;
    // Both names are tested, whether the list turned signatures off or not.
    for (std::string& name : choices.signature_images)
        if (!usable_image(frame, name))
            name = blank_image();
}

void place_signatures(PrintSession& print, const PrintChoices& choices) {
    const SignatureForm* form = signature_form(choices.layout_code);
    if (!form)
        return;
    print.call_with_empty_block(FunctionCode::begin_form_setup);
    std::vector<char> form_block = form_block_for(form_for_layout(form->layout_code).form_id);
    print.call(FunctionCode::load_form, form_block);
    std::vector<char> field_block = empty_field_block();
    for (std::size_t i = 0; i < form->fields.size(); ++i) {
        const std::string& name = choices.signature_images[i];
        // With signatures off the fields are still written, with the blank image, so they do not
        // keep the names of an earlier request in the same job.
        const bool shows = choices.signatures && !records::is_blank(name);
        set_image_field(print, field_block, form->fields[i], shows ? name : blank_image(),
                        choices.micr_shift);
    }
    print.call_with_empty_block(FunctionCode::end_form_setup);
}

void close_signature_form(PrintSession& print, const PrintChoices& choices) {
    // This must find the same layout that place_signatures used, or the loaded form would not be
    // released; the layout comes from the command line and is the same for every request.
    if (!signature_form(choices.layout_code))
        return;
    print.call_with_empty_block(FunctionCode::begin_form_setup);
    // The release item names no form: the one loaded.
    std::array<char, print::release_item::k_length> release;
    release.fill(' ');
    print.call(FunctionCode::release_form, release);
    print.call_with_empty_block(FunctionCode::restore_forms);
    print.call_with_empty_block(FunctionCode::end_form_setup);
}

} // namespace vuro::checks
