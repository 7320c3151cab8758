#include "bank/list/bank_list.hpp"

#include "frame/file_errors.hpp"
#include "frame/fixed_text.hpp"
#include "frame/gl_balance.hpp"
#include "frame/messages.hpp"
#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace {

namespace ca = records::cshact;

struct Balance {
    records::Money total;
    std::size_t damaged_records = 0;
};

Balance compute_bank_balance(BankContext& ctx, std::string_view gl_account) {
    if (!ctx.gltrxs.is_open())
        return {};
    const frame::GlBalance sum =
        frame::sum_gl_balance(ctx.gltrxs.file(), ctx.gltrxs.record, gl_account);
    if (sum.end_status.first() > '1')
        frame::check_file_status(ctx.frame, sum.end_status, ctx.gltrxs.id());
    return {sum.total, sum.damaged_records};
}

} // namespace

std::string balance_text(records::Money balance) {
    // The magnitude is compared so that negative balances meet the same limit: eleven digits hold
    // up to 99,999,999,999 cents.
    if (balance.magnitude().cents() > records::max_for_digits(list_row::balance.width))
        return std::string(list_row::balance.width, '*');
    return records::signed_digits_text(balance.cents(), list_row::balance.width);
}

std::size_t load_bank_list_row(BankContext& ctx, std::size_t row) {
    // Rows count from 1 but the table from offset 0: row 3 starts at 2 * 52 = 104.
    records::Bytes line{ctx.bank_list.data() + (row - 1) * list_row::k_length, list_row::k_length};
    std::string account(ca::k_length, ' ');
    records::put_digits(account, ca::bank_code, static_cast<std::int64_t>(row));
    // Without an account the code and name bytes are left untouched; fill_bank_list_window
    // recognises an empty row by a NUL in its first byte.
    if (!ctx.cshact->read(account, 0, files::Lock::none).successful()) {
        records::put_text(line, list_row::gl_sub, "");
        records::put_text(line, list_row::balance, balance_text({}));
        return 0;
    }
    const std::string_view gl = records::get_text(account, ca::gl_account);
    records::put_text(line, list_row::bank_code, records::get_text(account, ca::bank_code));
    records::put_text(line, list_row::bank_name, records::get_text(account, ca::bank_name));
    const Balance balance = compute_bank_balance(ctx, gl);
    records::put_text(line, list_row::balance, balance_text(balance.total));
    records::put_text(line, list_row::gl_main, gl.substr(0, 5));
    if (ctx.sub_accounts()) {
        const std::string_view sub = gl.substr(5, 3);
        records::put_text(line, list_row::gl_dash, "-");
        records::put_text(line, list_row::gl_sub, records::is_digits(sub) ? sub : "000");
    } else {
        records::put_text(line, list_row::gl_dash, "");
        records::put_text(line, list_row::gl_sub, "");
    }
    return balance.damaged_records;
}

void load_bank_list(BankContext& ctx) {
    std::size_t damaged = 0;
    for (std::size_t row = 1; row <= list_row::k_loaded_rows; ++row)
        damaged += load_bank_list_row(ctx, row);
    if (damaged > 0) {
        frame::put_item(ctx.frame.message_text, frame::k_damaged_ledger_message);
        frame::show_message(ctx.frame);
    }
}

} // namespace vuro::bank
