#include "tests/checks/pages/fixtures.hpp"

#include "checks/pages/page_image.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshkrn.hpp"
#include "records/layouts/syctlf.hpp"
#include "records/layouts/vendor.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vuro::checks::testing {

namespace rec = records;

std::string syctlf_record(const Settings& s) {
    namespace sy = rec::syctlf;
    std::string r(sy::k_length, ' ');
    rec::put_text(r, sy::check_number_print_option, std::string(1, s.check_number_option));
    rec::put_text(r, sy::print_community_block_flag, std::string(1, s.print_community_block));
    rec::put_text(r, sy::community_code_flag, std::string(1, s.community_code_flag));
    rec::put_text(r, sy::void_after_flag, std::string(1, s.void_after_flag));
    rec::put_text(r, sy::void_after_days, s.void_after_days);
    return r;
}

std::string compfi_record(const Community& c) {
    namespace co = rec::compfi;
    std::string r(co::k_length, ' ');
    rec::put_text(r, co::community_name, c.name);
    rec::put_text(r, co::community_line_2, c.line_2);
    rec::put_text(r, co::community_street, c.street);
    rec::put_text(r, co::community_city, c.city);
    rec::put_text(r, co::community_state, c.state);
    rec::put_text(r, co::community_zip, c.zip);
    rec::put_text(r, co::community_zip_extension, c.zip_extension);
    return r;
}

std::string cshkrn_record(const Bank& b) {
    namespace kr = rec::cshkrn;
    std::string r(kr::k_length, ' ');
    rec::put_text(r, kr::micr_segment_1, b.segment_1);
    rec::put_text(r, kr::micr_routing_segment, b.routing);
    rec::put_text(r, kr::micr_segment_3, b.segment_3);
    rec::put_text(r, kr::routing_fraction_1, b.fraction[0]);
    rec::put_text(r, kr::routing_fraction_2, b.fraction[1]);
    rec::put_text(r, kr::routing_fraction_3, b.fraction[2]);
    rec::put_text(r, kr::routing_fraction_4, b.fraction[3]);
    rec::put_text(r, kr::bank_line_1, b.bank_line_1);
    rec::put_text(r, kr::bank_line_2, b.bank_line_2);
    return r;
}

std::string vendor_record(const Vendor& v) {
    namespace ve = rec::vendor;
    std::string r(ve::k_length, ' ');
    rec::put_text(r, ve::vendor_number, v.number);
    rec::put_text(r, ve::vendor_name, v.name);
    rec::put_text(r, ve::vendor_address_1, v.address[0]);
    rec::put_text(r, ve::vendor_address_2, v.address[1]);
    rec::put_text(r, ve::vendor_address_3, v.address[2]);
    rec::put_text(r, ve::one_check_per_voucher_flag, std::string(1, v.one_check_per_voucher));
    return r;
}

std::string apopen_record(const Voucher& v) {
    namespace ap = rec::apopen;
    // The amounts have to be written over this fill with put_packed: an amount field left as
    // spaces does not decode, which the voucher amount tests use on purpose by blanking one.
    std::string r(ap::k_length, ' ');
    // Status "1" and, below, bank code "01" are the same for each voucher built here; Voucher has
    // no member to change them.
    rec::put_text(r, ap::voucher_status, "1");
    rec::put_text(r, ap::voucher_vendor_number, v.vendor_number);
    rec::put_text(r, ap::voucher_number, v.number);
    rec::put_text(r, ap::voucher_date, v.voucher_date);
    rec::put_text(r, ap::invoice_reference, v.reference);
    rec::put_packed(r, ap::invoice_amount, v.invoice_cents);
    rec::put_text(r, ap::voucher_description, v.description);
    rec::put_packed(r, ap::voucher_amount, v.voucher_cents);
    rec::put_packed(r, ap::payment_amount, v.payment_cents);
    rec::put_text(r, ap::invoice_date, v.invoice_date);
    rec::put_text(r, ap::voucher_bank_code, "01");
    return r;
}

// The view points into the cursor's own string, so it stays usable after read_next but not after
// the cursor is gone. Past the last voucher the answer is nullopt, which is why read_next can step
// on without a bounds check.
std::optional<std::string_view> ListCursor::current() const {
    if (m_at >= m_vouchers.size())
        return std::nullopt;
    return std::string_view(m_vouchers[m_at]);
}

// The mark takes its voucher number from the record at the current position, so it has to come
// before read_next. Marking past the end throws std::out_of_range from at().
void ListCursor::mark_paid(std::string_view check_number, std::string_view check_date) {
    std::string_view number = rec::get_text(m_vouchers.at(m_at), rec::apopen::voucher_number);
    m_marks.push_back(std::string(number) + ':' + std::string(check_number) + ':' +
                      std::string(check_date));
}

// For n = 1 the voucher is number "000001", reference "INV-1", with 10001 cents (100.01) as
// invoice and voucher amount. The payment amount keeps its default of 0, so the voucher amount is
// the one that gets paid.
std::vector<std::string> vouchers_of(std::string_view vendor_number, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t n = 1; n <= count; ++n) {
        Voucher v;
        v.vendor_number = vendor_number;
        v.number = rec::digits_text(static_cast<std::int64_t>(n), 6);
        v.reference = "INV-" + std::to_string(n);
        v.invoice_cents = v.voucher_cents = 10000 + static_cast<std::int64_t>(n);
        out.push_back(apopen_record(v));
    }
    return out;
}

// The sink holds a pointer to this PageLog, so the log must outlive it and stay where it is. The
// title is read when a page arrives: set_title changes the heading of later pages while the page
// count runs on.
PageSink PageLog::sink() {
    return [this](const PageImage& page) {
        // Stored before the heading is built, because the heading takes its page number from the
        // new size; the first page is 1.
        m_pages.emplace_back(page.bytes());
        m_text += "=== " + m_title + (m_title.empty() ? "" : " ") + "page " +
                  std::to_string(m_pages.size()) + ": " + std::string(page.form().form_id) +
                  " ===\n" + dump_page(page);
    };
}

void expect_golden(std::string_view name, const std::string& text) {
    const std::string path = std::string(VURO_GOLDEN_DIR) + "/" + std::string(name) + ".txt";
    // Being set is enough, whatever the value. In this mode nothing is compared.
    if (std::getenv("VURO_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // ASSERT_TRUE returns from this function only; the calling test carries on after the recorded
    // failure.
    ASSERT_TRUE(in) << "no golden file " << path << " (run with VURO_UPDATE_GOLDEN=1)";
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), text) << "page dump differs from " << path;
}

} // namespace vuro::checks::testing
