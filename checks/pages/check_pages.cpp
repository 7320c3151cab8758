/*
 * Turns one request's records into finished page images, check by check. The constructor prepares
 * the texts that all the request's checks share; format_check then fills the single page m_page,
 * hands it to the sink and clears it for the next. The voucher cursor drives the paging: while it
 * still stands on a voucher of the same payee after a stub block, the page goes out as a voided
 * continuation, and the check itself comes last.
 */
#include "checks/pages/check_pages.hpp"

#include "checks/pages/community_lines.hpp"
#include "checks/pages/stub_lines.hpp"
#include "checks/pages/text_helpers.hpp"
#include "frame/text_helpers.hpp"
#include "records/codec.hpp"
#include "records/edit.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshkrn.hpp"
#include "records/layouts/syctlf.hpp"
#include "records/layouts/vendor.hpp"

namespace vuro::checks {

namespace {

namespace rec = records;

bool is_yes(std::string_view record, const Field& flag) {
    return rec::get_text(record, flag) == "Y";
}

// "Void After  90 Days"; empty unless the notice is on and the days are above zero.
std::string void_after_notice(std::string_view syctlf) {
    namespace sy = rec::syctlf;
    // The days are edited into three places with leading zeros blanked, so 90 gives " 90" and the
    // text shows two blanks before it.
    std::optional<std::int64_t> days = rec::get_digits(syctlf, sy::void_after_days);
    if (!is_yes(syctlf, sy::void_after_flag) || !days || *days == 0)
        return {};
    return "Void After " + rec::edit_number("ZZ9", *days, 0) + " Days";
}

std::string routing_fraction(std::string_view cshkrn) {
    namespace kr = rec::cshkrn;
    // Joins four parts in the pattern "12-3456/7890 123". Each view becomes a string first, since
    // a string_view has no "+" with a character.
    return std::string(rec::get_text(cshkrn, kr::routing_fraction_1)) + '-' +
           std::string(rec::get_text(cshkrn, kr::routing_fraction_2)) + '/' +
           std::string(rec::get_text(cshkrn, kr::routing_fraction_3)) + ' ' +
           std::string(rec::get_text(cshkrn, kr::routing_fraction_4));
}

} // namespace

// The form is held by reference and must outlive this object; the entries of the forms table do.
CheckPages::CheckPages(const FormSpec& form, const RequestRecords& request)
    : m_form(form), m_page(form) {
    namespace sy = rec::syctlf;
    namespace co = rec::compfi;
    namespace kr = rec::cshkrn;
    const std::string_view syctlf = request.syctlf;
    const std::string_view compfi = request.compfi;
    const std::string_view cshkrn = request.cshkrn;

    m_check_number_option = rec::get_text(syctlf, sy::check_number_print_option)[0];
    const bool print_block = is_yes(syctlf, sy::print_community_block_flag);
    const bool code_flag = is_yes(syctlf, sy::community_code_flag);
    m_community_block = print_block || code_flag;
    m_void_after_notice = void_after_notice(syctlf);

    // The date is kept in three shapes: as received for fill_stub_lines, edited for the face, and
    // edited for the stub headers.
    m_check_date_ymd = request.check_date;
    m_check_date = date_mdy(request.check_date);
    m_stub_check_date = stub_date(request.check_date);
    m_stub_community_line = request.stub_community_line;

    m_bank_line_1 = rec::get_text(cshkrn, kr::bank_line_1);
    m_bank_line_2 = rec::get_text(cshkrn, kr::bank_line_2);
    m_routing_fraction = routing_fraction(cshkrn);
    m_micr_segment_1 = rec::get_text(cshkrn, kr::micr_segment_1);
    m_micr_routing = rec::get_text(cshkrn, kr::micr_routing_segment);
    m_micr_segment_3 = rec::get_text(cshkrn, kr::micr_segment_3);

    m_face_community_line = face_community_line(
        request.community_code, rec::get_text(compfi, co::community_name), print_block, code_flag);
    m_community_line_2 = rec::get_text(compfi, co::community_line_2);
    std::string city = city_line(rec::get_text(compfi, co::community_city),
                                 rec::get_text(compfi, co::community_state),
                                 rec::get_text(compfi, co::community_zip),
                                 rec::get_text(compfi, co::community_zip_extension));
    const std::string_view street = rec::get_text(compfi, co::community_street);
    // Without a street the city line moves up into the street field and m_city_field stays empty,
    // so the block shows no gap.
    if (rec::is_blank(street)) {
        m_street_field = city;
    } else {
        m_street_field = street;
        m_city_field = city;
    }
}

void CheckPages::format_check(const CheckToFormat& check, VoucherCursor& vouchers,
                              const PageSink& emit) {
    namespace ve = rec::vendor;
    // Payee holds views into the caller's vendor record and check number, which must stay valid
    // until format_check returns.
    const Payee payee{check.vendor, rec::get_text(check.vendor, ve::vendor_number),
                      is_yes(check.vendor, ve::one_check_per_voucher_flag), check.check_number};
    auto more_of_payee = [&] {
        const std::optional<std::string_view> next = vouchers.current();
        return next &&
               rec::get_text(*next, rec::apopen::voucher_vendor_number) == payee.vendor_number;
    };

    format_payee_block(payee, vouchers);
    // Each turn voids and emits the page just filled, then fills a new one, so vouchers that need
    // three stubs give two voided pages and then the check. The loop ends only if
    // format_payee_block moves the cursor on. A payee with one check per voucher gets no
    // continuation page.
    while (!payee.one_check_per_voucher && more_of_payee()) {
        put_void_continuation(payee);
        emit_page(emit);
        format_payee_block(payee, vouchers);
    }
    // Written after the loop, so the check's amount appears on the last page alone.
    put_stub_totals(check.amount);
    put_check_face(payee, check.amount);
    emit_page(emit);
}

// The stub headers of both stubs, then the stub lines of the payee's next vouchers.
void CheckPages::format_payee_block(const Payee& payee, VoucherCursor& vouchers) {
    namespace ve = rec::vendor;
    // The counterpart of the test in put_check_face: 'C' keeps the number off the stubs but leaves
    // it on the face.
    const bool stub_numbers = m_check_number_option != 'C' && m_check_number_option != 'N';
    const std::string vendor_number = frame::drop_leading_zeros(payee.vendor_number);
    for (const StubFields& stub : m_form.stubs) {
        m_page.put(stub.vendor_number, vendor_number);
        m_page.put(stub.payee_name, rec::get_text(payee.vendor, ve::vendor_name));
        if (stub_numbers)
            m_page.put(stub.check_number, payee.check_number);
        m_page.put(stub.check_date, m_stub_check_date);
    }
    // When the cursor is at the end or on another payee, the stubs keep their headers without
    // voucher lines, and the other payee's vouchers are not touched.
    const std::optional<std::string_view> voucher = vouchers.current();
    if (voucher &&
        rec::get_text(*voucher, rec::apopen::voucher_vendor_number) == payee.vendor_number)
        fill_stub_lines(m_page, payee.vendor_number, payee.one_check_per_voucher,
                        payee.check_number, m_check_date_ymd, vouchers);
}

// The sink receives a reference to m_page, which is cleared as soon as the sink returns, so a sink
// that keeps pages must copy them.
void CheckPages::emit_page(const PageSink& emit) {
    emit(m_page);
    m_page.clear();
}

} // namespace vuro::checks
