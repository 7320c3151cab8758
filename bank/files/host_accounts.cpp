#include "bank/files/host_accounts.hpp"

#include "bank/bank_messages.hpp"
#include "bank/files/bank_accounts.hpp"
#include "bank/files/bank_files.hpp"
#include "frame/fixed_text.hpp"
#include "frame/messages.hpp"
#include "frame/record_locks.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/hdxact.hpp"

namespace vuro::bank {

namespace {

namespace hx = records::hdxact;
namespace ca = records::cshact;

// The zero test compares text, so it fits a main part of exactly five characters; callers cut a
// G/L account such as "10100002" to "10100" first.
bool is_account_above_zero(std::string_view main) {
    return records::is_digits(main) && main != "00000";
}

// Reads record 1 with a lock, waiting a while for another station's; true when it was read.
bool read_record_for_update(BankContext& ctx) {
    const files::FileStatus read = frame::retry_while_locked_for(
        frame::k_lock_wait_limit, [&] { return ctx.hdxact->read_relative(1, ctx.hdxact.record); });
    if (read == files::status::record_locked) {
        show_lines(ctx, "The operating cash account could not be updated.",
                   "The record is in use at another station.");
        return false;
    }
    if (read.first() > '2')
        checked_status(ctx, ctx.hdxact, read);
    return read == files::status::ok;
}

// The default bank account's G/L account, when it is a real one.
std::optional<std::string> default_bank_gl_account(BankContext& ctx) {
    std::string account(ca::k_length, ' ');
    records::put_text(account, ca::bank_code, ctx.default_bank_code);
    if (!ctx.cshact->read(account, 0, files::Lock::none).successful())
        return std::nullopt;
    const std::string_view gl = records::get_text(account, ca::gl_account);
    // A main part that is zero or not numeric, or a bank name that marks a slot, gives no account,
    // which the sync takes as nothing to write.
    if (!is_account_above_zero(gl.substr(0, 5)) ||
        is_slot_name(records::get_text(account, ca::bank_name)))
        return std::nullopt;
    // `gl` is a view into the local `account`, so the text is copied out before that buffer goes
    // away.
    return std::string(gl);
}

} // namespace

std::string default_bank_code_of(std::string_view host_record) {
    const std::string_view code = records::get_text(host_record, hx::default_bank_code);
    // For example, "12" is returned as it stands, while "00" or blanks with a "3" in the byte
    // before give "03".
    if (records::is_digits(code) && code != "00")
        return std::string(code);
    return "0" + std::string(records::get_text(host_record, hx::filler_1040));
}

void read_host_account_record(BankContext& ctx) {
    std::string& record = ctx.hdxact.record;
    bool read = false;
    if (open_data_file(ctx, ctx.hdxact, files::OpenMode::input) == files::status::ok) {
        const files::FileStatus status = ctx.hdxact->read_relative(1, record, files::Lock::none);
        if (status.first() > '2')
            checked_status(ctx, ctx.hdxact, status);
        read = status == files::status::ok;
    }
    // The value "00000" fails is_account_above_zero, so after a failed open or read
    // check_prepaid_account refuses no account.
    if (!read)
        records::put_text(record, hx::prepaid_account, "00000");
    ctx.default_bank_code = default_bank_code_of(record);
    close_data_file(ctx, ctx.hdxact);
}

bool check_prepaid_account(BankContext& ctx, std::string_view gl_account) {
    const std::string_view main = gl_account.substr(0, 5);
    const std::string_view prepaid = records::get_text(ctx.hdxact.record, hx::prepaid_account);
    // The sub-account plays no part: with a prepaid account of "12345", both "12345000" and
    // "12345001" are refused.
    if (!is_account_above_zero(main) || !is_account_above_zero(prepaid) || main != prepaid)
        return false;
    show_lines(ctx, "Cannot use prepaid account #");
    return true;
}

// CSHACT must still be open when this runs, because the default bank's G/L account is read from
// it; bank_setup_main therefore calls it before the files are closed.
void sync_operating_cash_account(BankContext& ctx) {
    if (ctx.access_denied())
        return;
    // The allowance covers this one open and is taken back at once, so that later opens do not
    // inherit it.
    ctx.frame.missing_file_allowed = true;
    const files::FileStatus opened = open_data_file(ctx, ctx.hdxact, files::OpenMode::io);
    ctx.frame.missing_file_allowed = false;
    if (opened == files::status::ok && read_record_for_update(ctx)) {
        // The rule is applied to the code alone: the record keeps its own bytes.
        ctx.default_bank_code = default_bank_code_of(ctx.hdxact.record);
        // The lookup uses ctx.default_bank_code, so the code is first taken again from the record
        // just read; it may have changed since the start of the run.
        const std::optional<std::string> gl = default_bank_gl_account(ctx);
        std::string& record = ctx.hdxact.record;
        // With "10100002" the main field is compared with "10100" and the sub field with "002";
        // one difference is enough to write both, and equal values cause no write.
        if (gl && (records::get_text(record, hx::operating_cash_account_main) != gl->substr(0, 5) ||
                   records::get_text(record, hx::operating_cash_account_sub) != gl->substr(5, 3))) {
            records::put_text(record, hx::operating_cash_account_main, gl->substr(0, 5));
            records::put_text(record, hx::operating_cash_account_sub, gl->substr(5, 3));
            checked_status(ctx, ctx.hdxact, ctx.hdxact->rewrite(record, 1));
        }
    }
    close_data_file(ctx, ctx.hdxact);
}

} // namespace vuro::bank
