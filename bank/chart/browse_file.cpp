/*
 * Keeps the browse copy of the chart usable and in step with it. check_browse_file() reads the
 * whole copy and, if it is missing or damaged, rebuilds it from the open chart through a second
 * file. After a chart save, write_browse_record() updates a single record from the shared record
 * area and moves the default account to it. The default account is a nine-character text that is
 * set and formatted in place.
 */
#include "bank/chart/browse_file.hpp"

#include "frame/file_errors.hpp"
#include "frame/paths.hpp"
#include "records/codec.hpp"
#include "records/layouts/brwcoa.hpp"
#include "records/layouts/coafil.hpp"

#include <optional>

namespace vuro::bank::chart {

namespace bw = records::brwcoa;
namespace ca = records::coafil;
namespace st = files::status;

namespace {

constexpr std::string_view k_chart_id{"COAFIL"};
// The rebuilt file is written under this name beside BRWCOA.DAT and then put in its place.
constexpr std::string_view k_rebuild_name{"BRWCOA.NEW"};

// Gives nothing when no path can be formed; callers must test for that before they open the file.
std::optional<files::File> browse_file_named(const ChartFiles& chart, std::string_view name) {
    std::optional<std::string> path = frame::join_path(chart.data_folder(), {name}, k_path_width);
    if (!path)
        return std::nullopt;
    return files::File(std::move(*path), files::FileSpec::of(bw::k_layout));
}

// Reads every record without lock: "00" when the file reads to its end.
files::FileStatus read_through(files::File& browse) {
    std::string record(bw::k_length, ' ');
    for (;;) {
        const files::FileStatus read = browse.read_next(record, files::Lock::none);
        // A first digit of '1' is the end of the file, which here means that every record could be
        // read.
        if (read.first() == '1')
            return st::ok;
        if (!read.successful())
            return read;
    }
}

bool rebuild_wanted(files::FileStatus opened) {
    return opened == st::file_missing || opened == st::attributes_conflict ||
           opened == st::permanent_error;
}

// Writes a browse record for every chart record, in account order, into `target`. The chart
// is read without locks, so a record another station holds is copied all the same.
files::FileStatus copy_chart(ChartFiles& chart, files::File& target) {
    std::string record(ca::k_length, ' ');
    // Zero bytes sort below the digit '0', so the start finds the lowest account number in the
    // chart, "00000000" included.
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(ca::gl_account.offset),
                ca::gl_account.width, '\0');
    const files::FileStatus started = chart.coafil.start(files::StartOp::not_less, record);
    if (started.first() > '2')
        frame::check_file_status(chart.frame, started, k_chart_id);
    // A first digit of '2' means there is no record at or above the lowest key. An empty chart is
    // no error and yields an empty browse file.
    if (!started.successful())
        return started.first() == '2' ? st::ok : started;
    for (;;) {
        const files::FileStatus read = chart.coafil.read_next(record, files::Lock::none);
        if (read.first() == '1')
            return st::ok;
        if (!read.successful()) {
            frame::check_file_status(chart.frame, read, k_chart_id);
            return read;
        }
        // The first record that cannot be written ends the copy, and the caller then discards the
        // partial file.
        if (files::FileStatus written = target.write(browse_record_of(record));
            !written.successful())
            return written;
    }
}

files::FileStatus rebuild_browse_file(ChartFiles& chart, const files::File& browse) {
    std::optional<files::File> fresh = browse_file_named(chart, k_rebuild_name);
    if (!fresh)
        return st::file_missing;
    if (files::FileStatus opened = fresh->open(files::OpenMode::output); !opened.successful())
        return opened;
    const files::FileStatus copied = copy_chart(chart, *fresh);
    // Closed whether or not the copy worked, and before the file is moved or deleted. A failed
    // close also prevents the replacement, but a copy error takes precedence as the status
    // returned.
    const files::FileStatus closed = fresh->close();
    files::FileStatus result = copied.successful() ? closed : copied;
    if (result.successful())
        result = files::replace_file(fresh->host_path(), browse.host_path());
    // Removes the unfinished file; the existing browse file has not been replaced at this point.
    if (!result.successful())
        files::delete_file(fresh->host_path());
    return result;
}

} // namespace

std::string browse_record_of(std::string_view coafil_record) {
    std::string record(bw::k_length, ' ');
    records::put_text(record, bw::account_description,
                      records::get_text(coafil_record, ca::account_description));
    records::put_text(record, bw::gl_account, records::get_text(coafil_record, ca::gl_account));
    records::put_text(record, bw::filler_38, "-");
    return record;
}

files::FileStatus check_browse_file(ChartFiles& chart) {
    std::optional<files::File> browse = browse_file_named(chart, bw::k_file_name);
    if (!browse)
        return st::file_missing;
    files::FileStatus opened = browse->open(files::OpenMode::io);
    if (opened.successful()) {
        // A damaged file may open and fail only on a read: the list would end there.
        opened = read_through(*browse);
        // Closed before the rebuild, which puts another file in its place. The read status, not
        // that of the close, decides what follows.
        browse->close();
        if (opened.successful())
            return st::ok;
    }
    if (!rebuild_wanted(opened))
        return opened;
    return rebuild_browse_file(chart, *browse);
}

void write_browse_record(ChartFiles& chart) {
    if (std::optional<files::File> browse = browse_file_named(chart, bw::k_file_name);
        browse && browse->open(files::OpenMode::io) == st::ok) {
        const std::string record = browse_record_of(chart.coafil_record);
        // A first digit of '2' on the write means the number is already in the file, so its record
        // is replaced instead.
        if (browse->write(record).first() == '2')
            browse->rewrite(record);
        browse->close();
    }
    // Done even when the browse file did not open, so the control still pre-selects the account
    // just saved.
    set_default_account(chart, records::get_text(chart.coafil_record, ca::gl_account));
}

void set_default_account(ChartFiles& chart, std::string_view gl_account) {
    // Position 5, the separator, is left alone: "60100001" turns "00000 000" into "60100 001". The
    // text must already be nine characters long.
    chart.default_account.replace(0, 5, gl_account.substr(0, 5));
    chart.default_account.replace(6, 3, chart.sub_accounts() ? gl_account.substr(5, 3) : "000");
}

std::string format_default_account(std::string& default_account, bool sub_accounts) {
    // This view looks into the string being changed, so it is tested before any branch writes to
    // it.
    const std::string_view main_account = std::string_view(default_account).substr(0, 5);
    if (!records::is_digits(main_account) || main_account == "00000") {
        // The number is lost, not just hidden: later calls give blanks too until
        // set_default_account() supplies a new one.
        default_account.assign(9, ' ');
    } else if (sub_accounts) {
        // With sub-accounts "60100 001" becomes "60100-001"; without them the last four characters
        // are blanked, leaving "60100" and four spaces.
        default_account[5] = '-';
        if (!records::is_digits(std::string_view(default_account).substr(6, 3)))
            default_account.replace(6, 3, "000");
    } else {
        default_account.replace(5, 4, "    ");
    }
    return default_account;
}

} // namespace vuro::bank::chart
