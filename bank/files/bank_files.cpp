#include "bank/files/bank_files.hpp"

#include "bank/files/bank_accounts.hpp"
#include "bank/files/host_accounts.hpp"
#include "frame/file_errors.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank {

namespace {

namespace hb = frame::host_block;

frame::FolderItem data_folder(const BankContext& ctx) {
    return frame::FolderItem{std::string(ctx.host_field(hb::data_folder)), false};
}

void fail(BankContext& ctx, const DataFile& file, files::FileStatus status) {
    if (!ctx.setup_failure)
        ctx.setup_failure = SetupFailure{file.id(), status};
}

// COMPFI.DAT is needed only for its record 1, which stays in the file's record area after the
// close.
void read_community_record(BankContext& ctx) {
    const files::FileStatus opened =
        checked_status(ctx, ctx.compfi, ctx.compfi.open(files::OpenMode::input));
    if (opened == files::status::ok) {
        const files::FileStatus read = checked_status(
            ctx, ctx.compfi, ctx.compfi->read_relative(1, ctx.compfi.record, files::Lock::none));
        if (read != files::status::ok)
            fail(ctx, ctx.compfi, read);
    } else {
        fail(ctx, ctx.compfi, opened);
    }
    ctx.compfi.close();
}

void open_created_when_missing(BankContext& ctx, DataFile& file) {
    const files::FileStatus opened = file.open_io_creating();
    if (opened != files::status::ok)
        fail(ctx, file, opened);
}

} // namespace

files::FileStatus checked_status(BankContext& ctx, const DataFile& file, files::FileStatus status) {
    if (!status.successful())
        frame::check_file_status(ctx.frame, status, file.id());
    return status;
}

void open_bank_files(BankContext& ctx) {
    const frame::FolderItem folder = data_folder(ctx);
    for (DataFile* file : {&ctx.coafil, &ctx.compfi, &ctx.cshact, &ctx.cshkrn, &ctx.cshcid,
                           &ctx.hdxact, &ctx.gltrxs})
        file->name_in(folder);
    ctx.setup_failure.reset();

    read_community_record(ctx);
    const files::FileStatus coafil = open_data_file(ctx, ctx.coafil, files::OpenMode::io);
    if (coafil != files::status::ok)
        fail(ctx, ctx.coafil, coafil);
    ctx.frame.missing_file_allowed = true;
    // GLTRXS.DAT that does not open leaves every balance zero: a new community has no
    // ledger totals yet.
    checked_status(ctx, ctx.gltrxs, ctx.gltrxs.open(files::OpenMode::input));
    read_host_account_record(ctx);
    const files::FileStatus cshact = open_bank_accounts_file(ctx);
    if (cshact == files::status::ok)
        scan_bank_accounts(ctx);
    else
        fail(ctx, ctx.cshact, cshact);
    open_created_when_missing(ctx, ctx.cshkrn);
    open_created_when_missing(ctx, ctx.cshcid);
    ctx.database.connect_check_database();
    ctx.frame.missing_file_allowed = false;
}

void close_bank_files(BankContext& ctx) {
    close_bank_accounts_file(ctx);
    ctx.cshkrn.close();
    ctx.cshcid.close();
    close_data_file(ctx, ctx.coafil);
    close_data_file(ctx, ctx.gltrxs);
    if (ctx.database.check_connected())
        ctx.database.disconnect_database();
}

void show_setup_failure(BankContext& ctx) {
    if (ctx.setup_failure)
        frame::show_file_error(ctx.frame, ctx.setup_failure->file_id, ctx.setup_failure->status);
}

files::FileStatus open_data_file(BankContext& ctx, DataFile& file, files::OpenMode mode) {
    file.name_in(data_folder(ctx));
    return checked_status(ctx, file, file.open(mode));
}

void close_data_file(BankContext& ctx, DataFile& file) {
    // Makes a second close harmless: a file that is not open is passed over without a status
    // check.
    if (file.is_open())
        checked_status(ctx, file, file.close());
}

bool read_gl_account(BankContext& ctx) {
    const files::FileStatus read =
        checked_status(ctx, ctx.coafil, ctx.coafil->read(ctx.coafil.record, 0, files::Lock::none));
    if (read == files::status::ok)
        return true;
    records::put_text(ctx.coafil.record, records::coafil::account_description,
                      "* Acct undefined *");
    return false;
}

} // namespace vuro::bank
