/*
 * Sums one G/L account's amounts, reading from the account's lowest key until another account
 * turns up. The caller's record area is both search key and read buffer, so its former contents
 * are lost.
 */
#include "checks/run/bank_balance.hpp"

#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "records/codec.hpp"
#include "records/layouts/gltrxs.hpp"

namespace vuro::checks {

namespace {

namespace gl = records::gltrxs;

constexpr unsigned k_balance_digits = 10;

bool is_damaged(std::string_view record) {
    return !records::is_digits(records::get_text(record, gl::gl_account).substr(0, 5)) ||
           !records::get_signed_digits(record, gl::gl_amount);
}

} // namespace

Money compute_bank_balance(frame::Frame& frame, files::File& gltrxs, std::string& record,
                           std::string_view gl_account) {
    record.assign(gl::k_length, ' ');
    records::put_text(record, gl::gl_account, gl_account);
    // Zero bytes sort below any other filler, so the start lands on the account's first record.
    record.replace(gl::filler_8.offset, gl::filler_8.width, gl::filler_8.width, '\0');
    Money total;
    if (!gltrxs.start(files::StartOp::not_less, record).successful())
        return total;
    while (gltrxs.read_next(record).successful()) {
        // Tested before the account is compared, so a damaged record does not end the sum, and the
        // amount dereferenced below is known to decode.
        if (is_damaged(record)) {
            frame::put_item(frame.message_text, "Please Export and Restore General Ledger file.");
            frame::show_message(frame);
            continue;
        }
        if (records::get_text(record, gl::gl_account) != gl_account)
            break;
        total = total + Money::from_cents(*records::get_signed_digits(record, gl::gl_amount));
    }
    return total.low_order_digits(k_balance_digits);
}

} // namespace vuro::checks
