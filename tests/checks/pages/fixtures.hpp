// Small host records and a voucher scan for the check-page tests.
#pragma once

#include "checks/pages/check_pages.hpp"
#include "checks/pages/voucher_cursor.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::checks::testing {

struct Settings {
    char check_number_option = ' ';
    char print_community_block = 'Y';
    char community_code_flag = 'Y';
    char void_after_flag = 'Y';
    std::string void_after_days = "090";
};
std::string syctlf_record(const Settings& s = {});

struct Community {
    std::string name = "LAKESIDE VILLAGE ASSOCIATION";
    std::string line_2 = "C/O HARBOR MANAGEMENT";
    std::string street = "1200 SHORE DRIVE";
    std::string city = "SPRINGFIELD";
    std::string state = "IL";
    std::string zip = "62704";
    std::string zip_extension = "1234";
};
std::string compfi_record(const Community& c = {});

struct Bank {
    std::string segment_1 = "/XXXXXX/";
    std::string routing = "071000013";
    std::string segment_3 = "123-456-7/";
    std::string fraction[4] = {"70", "1234", "7101", "012"};
    std::string bank_line_1 = "FIRST PRAIRIE BANK";
    std::string bank_line_2 = "SPRINGFIELD, ILLINOIS";
};
std::string cshkrn_record(const Bank& b = {});

struct Vendor {
    std::string number = "000412";
    std::string name = "ACME LANDSCAPING SERVICES INC.";
    std::string address[3] = {"PO BOX 5512", "SUITE 200", "DECATUR IL 62521"};
    char one_check_per_voucher = 'N';
};
std::string vendor_record(const Vendor& v = {});

struct Voucher {
    std::string vendor_number = "000412";
    std::string number = "000045";
    std::string voucher_date = "240305";
    std::string invoice_date = "240301";
    std::string reference = "INV-2024-0117";
    std::int64_t invoice_cents = 123456;
    std::int64_t voucher_cents = 123456;
    std::int64_t payment_cents = 0;
    std::string description = "MARCH GROUNDS UPKEEP";
};
std::string apopen_record(const Voucher& v);

// A scan over a list of vouchers that keeps what it was asked to mark.
class ListCursor : public VoucherCursor {
  public:
    explicit ListCursor(std::vector<std::string> vouchers) : m_vouchers(std::move(vouchers)) {}

    std::optional<std::string_view> current() const override;
    void mark_paid(std::string_view check_number, std::string_view check_date) override;
    void read_next() override { ++m_at; }

    std::size_t position() const { return m_at; }
    // "voucher number:check number:check date" for each mark, in order.
    const std::vector<std::string>& marks() const { return m_marks; }

  private:
    std::vector<std::string> m_vouchers;
    std::size_t m_at = 0;
    std::vector<std::string> m_marks;
};

// `count` vouchers of one vendor, numbered from 1, of 100.00 + n cents each.
std::vector<std::string> vouchers_of(std::string_view vendor_number, std::size_t count);

// The records of one request, kept alive for the request's views.
struct Request {
    std::string syctlf = syctlf_record();
    std::string compfi = compfi_record();
    std::string cshkrn = cshkrn_record();
    std::string community_code = "12 ";
    std::string stub_community_line = "12-LAKESIDE VILLAGE ASSOCIATIO";
    std::string check_date = "240305";

    RequestRecords records() const {
        return {syctlf, compfi, cshkrn, community_code, stub_community_line, check_date};
    }
};

// The dumps of pages, each headed "=== <title> page n: FORM ===".
class PageLog {
  public:
    explicit PageLog(std::string title = {}) : m_title(std::move(title)) {}
    PageSink sink();
    void set_title(std::string title) { m_title = std::move(title); }
    const std::string& text() const { return m_text; }
    const std::vector<std::string>& pages() const { return m_pages; }

  private:
    std::string m_title;
    std::string m_text;
    std::vector<std::string> m_pages; // raw bytes
};

// Compares `text` with tests/checks/pages/golden/<name>.txt; with VURO_UPDATE_GOLDEN set, writes
// it.
void expect_golden(std::string_view name, const std::string& text);

} // namespace vuro::checks::testing
