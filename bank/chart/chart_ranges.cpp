/*
 * Loads one record of main-account ranges and sorts a main account into a type code by it. The
 * file stays open after load() only when both the open and the read end with status ok;
 * m_available carries that outcome to close(), which closes the file only then. The classifier
 * works on the record's text alone, so a caller checks available() before passing record() to it.
 */
#include "bank/chart/chart_ranges.hpp"

#include "bank/chart/chart_files.hpp"
#include "frame/file_errors.hpp"
#include "frame/paths.hpp"
#include "records/layouts/chtrng.hpp"

namespace vuro::bank::chart {

namespace ct = records::chtrng;

namespace {

constexpr std::string_view k_file_id{"CHTRNG"};
constexpr char k_class_codes[ct::k_class_entries] = {'A', 'L', 'E', 'E', 'I', 'E', 'E'};

files::FileStatus checked(frame::Frame& frame, files::FileStatus status) {
    if (!status.successful())
        frame::check_file_status(frame, status, k_file_id);
    return status;
}

// An entry is two 5-character bounds back to back: "1000019999" holds "10000" and "19999" but not
// "20000".
bool in_range(std::string_view entry, std::string_view main_account) {
    return entry.substr(0, 5) <= main_account && main_account <= entry.substr(5, 5);
}

} // namespace

void ChartRanges::load(frame::Frame& frame, const frame::FolderItem& data_folder) {
    if (m_available)
        return;
    m_file.reset();
    std::optional<std::string> path =
        frame::join_path(data_folder, {ct::k_file_name}, k_path_width);
    if (!path)
        return;
    m_file.emplace(std::move(*path), files::FileSpec::of(ct::k_layout));

    const bool missing_allowed = frame.missing_file_allowed;
    frame.missing_file_allowed = true;
    const files::FileStatus opened = checked(frame, m_file->open(files::OpenMode::input));
    // Put back before any return, so that only this open tolerates a missing file.
    frame.missing_file_allowed = missing_allowed;
    if (opened != files::status::ok)
        return;

    m_record.assign(ct::k_length, ' ');
    const files::FileStatus read = m_file->read_relative(1, m_record, files::Lock::none);
    // A first digit up to 2, such as status 23 for a record not found, skips the check and goes on
    // to the close below.
    if (read.first() > '2')
        checked(frame, read);
    if (read == files::status::ok) {
        m_available = true;
        return;
    }
    checked(frame, m_file->close());
}

void ChartRanges::close(frame::Frame& frame) {
    if (m_available)
        checked(frame, m_file->close());
    m_available = false;
}

char classify_by_chart_ranges(std::string_view chtrng_record, std::string_view main_account) {
    const std::string_view classes =
        chtrng_record.substr(ct::class_ranges.offset, ct::class_ranges.width);
    for (std::size_t i = 0; i < ct::k_class_entries; ++i)
        if (in_range(classes.substr(i * ct::k_class_entry_width, ct::k_class_entry_width),
                     main_account))
            return k_class_codes[i];
    // Reached only when no class entry matched, so an account in both a class and an expense range
    // gets the class code.
    const std::string_view expenses =
        chtrng_record.substr(ct::expense_ranges.offset, ct::expense_ranges.width);
    for (std::size_t i = 0; i < ct::k_expense_entries; ++i)
        if (in_range(expenses.substr(i * ct::k_expense_entry_width, ct::k_expense_entry_width),
                     main_account))
            return 'X';
    return ' ';
}

} // namespace vuro::bank::chart
