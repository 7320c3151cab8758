/*
 * Fills a community folder for a check run: the small files come from JSON-lines samples, while
 * payees and vouchers are computed from counters, so a given size yields the same generated
 * records each time. make_community creates the folder first, loads the samples, then calls
 * write_payees. That keeps one Writer open per generated file, and each Writer turns JSON objects
 * into records by its layout. A failed open or write throws and leaves the folder partly filled.
 */
#include "bench/checkrun/community.hpp"

#include "host/hostdata/load.hpp"
#include "host/hostdata/record_json.hpp"
#include "platform/files/file.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/registry.hpp"
#include "records/layouts/vendor.hpp"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace vuro::bench {

namespace {

namespace fs = std::filesystem;
using hostdata::Json;

// The width is a minimum: 7 at width 6 gives "000007", but 1000000 keeps all seven digits. Vendor
// and voucher numbers therefore stay six digits wide only up to 999,999.
std::string digits(std::size_t value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*zu", width, value);
    return text;
}

// Keeps its file open for its whole life and closes it in the destructor, so it cannot be copied.
// The layout is held by reference and must outlive the Writer.
class Writer {
  public:
    Writer(const fs::path& path, const records::Layout& layout)
        : m_layout(layout), m_file(path.string(), files::FileSpec::of(layout)) {
        if (!m_file.open(files::OpenMode::output).successful())
            throw std::runtime_error("cannot create " + path.string());
    }
    ~Writer() { m_file.close(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void write(const Json& object) {
        if (!m_file.write(hostdata::record_from_json(m_layout, object)).successful())
            throw std::runtime_error("cannot write " + m_file.host_path());
    }

  private:
    const records::Layout& m_layout;
    files::File m_file;
};

void write_payees(const fs::path& folder, CommunitySize size) {
    Writer vendors(folder / "VENDOR.DAT", records::vendor::k_layout);
    Writer vouchers(folder / "APOPEN.DAT", records::apopen::k_layout);
    std::size_t voucher_number = 0;
    for (std::size_t payee = 1; payee <= size.payees; ++payee) {
        const std::string vendor = digits(payee, 6);
        vendors.write({{"VENDOR_NUMBER", vendor},
                       {"FILLER_18", "P"},
                       {"VENDOR_NAME", "Payee " + vendor + " Services LLC"},
                       {"VENDOR_ADDRESS_1", digits(payee % 9000 + 100, 4) + " Market Street"},
                       {"VENDOR_ADDRESS_2", "Springfield IL 62704"},
                       {"ONE_CHECK_PER_VOUCHER_FLAG", "N"}});
        for (std::size_t v = 0; v < size.vouchers_per_payee; ++v) {
            // The count runs on across payees: with three vouchers each, payee 2 gets 000004 to
            // 000006.
            const std::string number = digits(++voucher_number, 6);
            // The whole part stays within 100 to 999 and the cents within 00 to 99. Payee 1 gets
            // 107.01, 120.02 and 133.03.
            const std::string amount = std::to_string(100 + (payee * 7 + v * 13) % 900) + "." +
                                       digits((payee + v) % 100, 2);
            vouchers.write({{"VOUCHER_STATUS", "1"},
                            {"VOUCHER_VENDOR_NUMBER", vendor},
                            {"VOUCHER_NUMBER", number},
                            {"VOUCHER_DATE", "261201"},
                            {"INVOICE_REFERENCE", "INV-" + number},
                            {"INVOICE_AMOUNT", amount},
                            {"VOUCHER_DESCRIPTION", "Monthly service"},
                            {"VOUCHER_AMOUNT", amount},
                            {"PAYMENT_AMOUNT", "0.00"},
                            {"INVOICE_DATE", "261130"},
                            {"VOUCHER_BANK_CODE", "01"}});
        }
    }
}

} // namespace

void make_community(const fs::path& work, const fs::path& sample_folder, CommunitySize size) {
    const fs::path folder = work / "12";
    fs::create_directories(folder);
    for (const char* name :
         {"COMPFI", "SYCTLF", "COAFIL", "VENACT", "APCHKF", "CSHACT", "CSHKRN", "GLTRXS"}) {
        std::ifstream lines(sample_folder / (std::string(name) + ".jsonl"));
        if (!lines)
            throw std::runtime_error("no sample file " + std::string(name));
        // One name picks the sample, the layout and the target: COMPFI.jsonl becomes
        // 12/COMPFI.DAT.
        hostdata::load((folder / (std::string(name) + ".DAT")).string(),
                       *records::find_layout(name), lines);
    }
    write_payees(folder, size);
}

} // namespace vuro::bench
