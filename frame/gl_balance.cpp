#include "frame/gl_balance.hpp"

#include "records/codec.hpp"
#include "records/layouts/gltrxs.hpp"

namespace vuro::frame {

namespace {

namespace gl = records::gltrxs;

bool is_damaged(std::string_view record) {
    // Refusing an empty get_signed_digits here lets the sum dereference the same call without a
    // test of its own.
    return !records::is_digits(records::get_text(record, gl::gl_account).substr(0, 5)) ||
           !records::get_signed_digits(record, gl::gl_amount);
}

} // namespace

GlBalance sum_gl_balance(files::File& gltrxs, std::string& record, std::string_view gl_account) {
    record.assign(gl::k_length, ' ');
    records::put_text(record, gl::gl_account, gl_account);
    record.replace(gl::filler_8.offset, gl::filler_8.width, gl::filler_8.width, '\0');
    GlBalance balance;
    balance.end_status = gltrxs.start(files::StartOp::not_less, record);
    if (!balance.end_status.successful())
        return balance;
    for (;;) {
        balance.end_status = gltrxs.read_next(record, files::Lock::none);
        if (!balance.end_status.successful())
            return balance;
        if (is_damaged(record)) {
            ++balance.damaged_records;
            continue;
        }
        if (records::get_text(record, gl::gl_account) != gl_account)
            return balance;
        balance.total = balance.total + records::Money::from_cents(
                                            *records::get_signed_digits(record, gl::gl_amount));
    }
}

} // namespace vuro::frame
