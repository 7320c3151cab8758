/*
 * Builds the state that one run shares and answers two yes/no questions from the host parameter
 * block. Each data file is tied here to its identifier, record layout and file name.
 */
#include "bank/bank_context.hpp"

#include "records/layouts/coafil.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshcid.hpp"
#include "records/layouts/cshkrn.hpp"
#include "records/layouts/gltrxs.hpp"
#include "records/layouts/hdxact.hpp"

namespace vuro::bank {

namespace rec = records;
namespace hb = frame::host_block;

// The three account records start as spaces at the full CSHACT length, so a field can be addressed
// by its offset before any account is read.
BankContext::BankContext(frame::Frame& run_frame)
    : frame(run_frame), compfi("COMPFI", rec::compfi::k_layout, rec::compfi::k_file_name),
      coafil("COAFIL", rec::coafil::k_layout, rec::coafil::k_file_name),
      gltrxs("GLTRXS", rec::gltrxs::k_layout, rec::gltrxs::k_file_name),
      hdxact("HDXACT", rec::hdxact::k_layout, rec::hdxact::k_file_name),
      cshact("CSHACT", rec::cshact::k_layout, rec::cshact::k_file_name),
      cshkrn("CSHKRN", rec::cshkrn::k_layout, rec::cshkrn::k_file_name),
      cshcid("CSHCID", rec::cshcid::k_layout, rec::cshcid::k_file_name),
      bank_record_as_read(rec::cshact::k_length, ' '),
      bank_record_as_shown(rec::cshact::k_length, ' '),
      edited_bank_record(rec::cshact::k_length, ' '), database(run_frame) {}

// Grants only on an exact "Y"; a blank or a lower-case "y" gives false. The block is consulted at
// each call.
bool BankContext::access_denied() const {
    return host_field(hb::access_denied_flag) == "Y";
}

bool BankContext::sub_accounts() const {
    return host_field(hb::account_suffix_flag) == "Y";
}

} // namespace vuro::bank
