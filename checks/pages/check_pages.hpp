// The pages of the checks of one request: for each check, a voided continuation page for
// every stub that the payee's vouchers fill before the last, then the check itself.
#pragma once

#include "checks/pages/page_image.hpp"
#include "checks/pages/voucher_cursor.hpp"
#include "records/money.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace vuro::checks {

using records::Money;

// The records a request's pages are formatted from, as the host's files hold them.
struct RequestRecords {
    std::string_view syctlf;              // the system control record
    std::string_view compfi;              // the community record
    std::string_view cshkrn;              // the bank's MICR record as read
    std::string_view community_code;      // the request's community code (3)
    std::string_view stub_community_line; // the stubs' community line (30)
    std::string_view check_date;          // YYMMDD
};

// One check that the run loop has prepared.
struct CheckToFormat {
    std::string_view vendor;       // the payee's VENDOR record
    std::string_view check_number; // six digits
    Money amount;                  // the sum of the payee's vouchers
};

// The page output: receives each complete page, in order.
using PageSink = std::function<void(const PageImage&)>;

class CheckPages {
  public:
    // Copies what it needs from the records: the pages never see a later change of them.
    CheckPages(const FormSpec& form, const RequestRecords& request);

    // Formats the pages of one check and hands each to `emit`. The cursor holds the payee's
    // first voucher; every voucher listed is marked paid by the check, and the cursor is left
    // on the first voucher of the next payee (or at the end).
    void format_check(const CheckToFormat& check, VoucherCursor& vouchers, const PageSink& emit);

  private:
    struct Payee {
        std::string_view vendor; // the VENDOR record
        std::string_view vendor_number;
        bool one_check_per_voucher;
        std::string_view check_number;
    };

    void format_payee_block(const Payee& payee, VoucherCursor& vouchers);
    void put_face_common(const Payee& payee);
    void put_void_continuation(const Payee& payee);
    void put_stub_totals(Money amount);
    void put_check_face(const Payee& payee, Money amount);
    void emit_page(const PageSink& emit);

    const FormSpec& m_form;
    PageImage m_page;
    // Settings.
    char m_check_number_option;
    bool m_community_block;
    std::string m_void_after_notice; // empty: no notice
    // The request's texts, as the pages print them.
    std::string m_check_date_ymd;
    std::string m_check_date;      // "MM/DD/YY"
    std::string m_stub_check_date; // the month's leading zero blank
    std::string m_stub_community_line;
    std::string m_bank_line_1;
    std::string m_bank_line_2;
    std::string m_routing_fraction;
    std::string m_face_community_line;
    std::string m_community_line_2;
    std::string m_street_field;
    std::string m_city_field;
    // The bank's MICR segments, untouched: each check fills its number into copies.
    std::string m_micr_segment_1;
    std::string m_micr_routing;
    std::string m_micr_segment_3;
};

} // namespace vuro::checks
