// The remittance stub lines: one line per voucher, the same on both stubs of a page.
#pragma once

#include "checks/pages/page_image.hpp"
#include "checks/pages/voucher_cursor.hpp"

#include <cstddef>
#include <string_view>

namespace vuro::checks {

// Lists the payee's vouchers from the cursor's current one on, one line each, marking each
// paid by the check and reading on, while the next voucher belongs to `vendor_number`, the
// payee does not take one check per voucher and the stub has a free line. Returns the number
// of lines filled; the cursor is left on the first voucher not listed.
std::size_t fill_stub_lines(PageImage& page, std::string_view vendor_number,
                            bool one_check_per_voucher, std::string_view check_number,
                            std::string_view check_date, VoucherCursor& vouchers);

// Every line of both stubs filled with the sample line: placeholders of each column's width.
void fill_sample_stub_lines(PageImage& page);

} // namespace vuro::checks
