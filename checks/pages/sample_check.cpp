/*
 * Builds a page of placeholders from the form alone, first both stubs and then the face. The
 * form's SampleSpec decides the parts that differ between forms; a part that it turns off is not
 * written and keeps the blanks the page was made with.
 */
#include "checks/pages/sample_check.hpp"

#include "checks/pages/check_number.hpp"
#include "checks/pages/stub_lines.hpp"

#include <string>

namespace vuro::checks {

namespace {

// The text is made as wide as the field, so one character covers it whole on every form.
void fill(PageImage& page, const Field& field, char c) {
    page.put(field, std::string(field.width, c));
}

} // namespace

PageImage format_sample_check(const FormSpec& form) {
    const SampleSpec& sample = form.sample;
    PageImage page(form);
    for (const StubFields& stub : form.stubs) {
        fill(page, stub.vendor_number, 'X');
        fill(page, stub.payee_name, 'X');
        page.put(stub.check_date, "99/99/99");
        fill(page, stub.check_number, '9');
        fill(page, stub.community_line, 'X');
        page.put(stub.amount, sample.stub_amount);
    }
    if (sample.stub_lines)
        fill_sample_stub_lines(page);

    const FaceFields& face = form.face;
    fill(page, face.bank_line_1, 'X');
    page.put(face.routing_fraction, sample.routing_fraction);
    fill(page, face.bank_line_2, 'X');
    // The four fields go together: one flag fills them all or leaves them all blank.
    if (sample.face_community_block)
        for (const Field& f :
             {face.community_line, face.community_line_2, face.street_line, face.city_line})
            fill(page, f, 'X');
    fill(page, face.check_number, '9');
    page.put(face.check_date, "99/99/99");
    // The vendor number is optional on a face, as blank check stock has none, so it must be tested
    // before it is dereferenced.
    if (face.vendor_number)
        fill(page, *face.vendor_number, 'X');
    page.put(face.amount, k_void_amount);
    fill(page, face.words[0], 'X');
    fill(page, face.words[1], 'X');
    if (sample.words_line_3)
        fill(page, face.words[2], 'X');
    fill(page, face.payee_name, 'X');
    for (const Field& f : face.payee_address)
        fill(page, f, 'X');
    // A sample reads no MICR record: only the routing segment is set.
    page.put(face.micr_line, micr_field(form, {"", "999999999", ""}, "999999"));
    return page;
}

} // namespace vuro::checks
