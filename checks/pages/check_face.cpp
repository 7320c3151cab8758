// The check face and stub totals of a check, and the face of a voided continuation page.
#include "checks/pages/amount_words.hpp"
#include "checks/pages/check_number.hpp"
#include "checks/pages/check_pages.hpp"
#include "checks/pages/text_helpers.hpp"
#include "frame/text_helpers.hpp"
#include "records/codec.hpp"
#include "records/edit.hpp"
#include "records/layouts/vendor.hpp"

namespace vuro::checks {

namespace {

namespace rec = records;

constexpr std::string_view k_see_next_page = "      **  SEE NEXT PAGE  **";

} // namespace

// What a check and a continuation page show alike: bank line 1 and routing fraction, the
// community block, the date, the vendor number and the void-after notice.
void CheckPages::put_face_common(const Payee& payee) {
    // The option tests below leave fields unwritten instead of blanking them, so this relies on
    // emit_page having cleared the page since the last one.
    const FaceFields& face = m_form.face;
    m_page.put(face.bank_line_1, m_bank_line_1);
    m_page.put(face.routing_fraction, m_routing_fraction);
    if (m_community_block) {
        m_page.put(face.community_line, m_face_community_line);
        m_page.put(face.community_line_2, m_community_line_2);
        m_page.put(face.street_line, m_street_field);
        m_page.put(face.city_line, m_city_field);
    }
    m_page.put(face.check_date, m_check_date);
    if (face.vendor_number)
        m_page.put(*face.vendor_number, frame::drop_leading_zeros(payee.vendor_number));
    m_page.put(face.void_after, m_void_after_notice);
}

void CheckPages::put_void_continuation(const Payee& payee) {
    put_face_common(payee);
    m_page.put(m_form.face.amount, k_void_amount);
    m_page.put(m_form.face.words[1], k_see_next_page);
    for (const StubFields& stub : m_form.stubs) {
        // format_payee_block may already have put the check number into both stubs; the empty text
        // overwrites it, so this must come later.
        if (!m_form.continuation_stub_check_number)
            m_page.put(stub.check_number, "");
        m_page.put(stub.community_line, m_stub_community_line);
    }
}

void CheckPages::put_stub_totals(Money amount) {
    // The picture is 16 characters, the width of the stubs' amount field. With two decimals,
    // 123456 cents prints as 1,234.56 behind leading blanks.
    const std::string edited = rec::edit_number("Z,ZZZ,ZZZ,ZZZ.99", amount.cents(), 2);
    for (const StubFields& stub : m_form.stubs) {
        m_page.put(stub.community_line, m_stub_community_line);
        m_page.put(stub.amount, edited);
    }
}

void CheckPages::put_check_face(const Payee& payee, Money amount) {
    namespace ve = rec::vendor;
    const FaceFields& face = m_form.face;
    put_face_common(payee);
    m_page.put(face.bank_line_2, m_bank_line_2);
    // 'S' prints the number on the stubs only and 'N' on neither part, because format_payee_block
    // tests for 'C' and 'N'. The MICR line below carries the number whatever the option.
    if (m_check_number_option != 'S' && m_check_number_option != 'N')
        m_page.put(face.check_number, payee.check_number);

    // A zero amount writes no words lines, but the payee and the MICR line still follow.
    if (amount.is_zero()) {
        m_page.put(face.amount, k_void_amount);
    } else {
        const AmountWords words = amount_in_words(amount);
        for (std::size_t n = 0; n < words.size(); ++n)
            m_page.put(face.words[n], words[n]);
        m_page.put(face.amount, rec::edit_number("*,***,***,***.99", amount.cents(), 2));
    }

    m_page.put(face.payee_name, rec::get_text(payee.vendor, ve::vendor_name));
    std::string_view address[] = {rec::get_text(payee.vendor, ve::vendor_address_1),
                                  rec::get_text(payee.vendor, ve::vendor_address_2),
                                  rec::get_text(payee.vendor, ve::vendor_address_3)};
    if (rec::is_blank(address[1]))
        std::swap(address[1], address[2]);
    for (std::size_t n = 0; n < 3; ++n)
        m_page.put(face.payee_address[n], address[n]);

    m_page.put(face.micr_line,
               micr_field(m_form, {m_micr_segment_1, m_micr_routing, m_micr_segment_3},
                          payee.check_number));
}

} // namespace vuro::checks
