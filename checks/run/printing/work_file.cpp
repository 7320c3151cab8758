/*
 * Keeps formatted pages as fixed-length records in a line sequential file. Pages go in through
 * create, write_page, sync and close, and come back through set_path, open_input and read_page.
 * The path and the open file are separate state: close drops the file but keeps the path, so the
 * file can still be reopened or deleted. A path taken from a request is tested with
 * is_work_file_path before set_path gets it.
 */
#include "checks/run/printing/work_file.hpp"

#include "checks/run/data/data_files.hpp"

#include "platform/files/create_new.hpp"
#include "records/codec.hpp"
#include "records/letter_case.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace vuro::checks {

namespace {

constexpr std::string_view k_prefix = "ZK";
constexpr std::string_view k_suffix = ".DAT";
constexpr std::size_t k_digits = 6;
constexpr std::uint32_t k_names = 1'000'000;

// A work file's name may come from a request: a symbolic link of that name is never followed.
files::FileSpec page_file_spec() {
    files::FileSpec spec = files::FileSpec::line_sequential(k_page_record_length);
    spec.follow_links = false;
    return spec;
}

// A line break inside a page would split its record in two. Pages hardly ever hold one, so
// they are looked for with memchr, not byte by byte.
void blank_line_breaks(std::string& record) {
    char* const end = record.data() + record.size();
    for (const char line_break : {'\n', '\r'})
        for (char* at = record.data();
             (at = static_cast<char*>(std::memchr(at, line_break, end - at))) != nullptr;)
            *at = ' ';
}

std::string file_name(std::uint32_t number) {
    return std::string(k_prefix) + records::digits_text(number, k_digits) + std::string(k_suffix);
}

} // namespace

// The exact length is tested first, which keeps the later substr calls in range. After the folder
// come 2 + 6 + 4 = 12 characters: "ZK073259.DAT" passes, a seventh digit or a subfolder does not.
bool is_work_file_path(std::string_view path, std::string_view data_folder) {
    const std::string_view folder = data_folder_path(data_folder);
    path = records::trimmed(path);
    if (folder.empty() ||
        path.size() != folder.size() + k_prefix.size() + k_digits + k_suffix.size())
        return false;
    std::string_view name = path.substr(folder.size());
    return records::same_ignoring_case(path.substr(0, folder.size()), folder) &&
           records::same_ignoring_case(name.substr(0, k_prefix.size()), k_prefix) &&
           records::is_digits(name.substr(k_prefix.size(), k_digits)) &&
           records::same_ignoring_case(name.substr(k_prefix.size() + k_digits), k_suffix);
}

// A shorter path is padded with spaces, a longer one cut at 50 characters. An empty one leaves the
// item blank, which open_input and remove take as no file.
void WorkFile::set_path(std::string_view path) {
    m_path.assign(k_work_file_path_width, ' ');
    m_path.replace(0, std::min(path.size(), m_path.size()), path.substr(0, m_path.size()));
}

// The time of day must hold at least two characters, or substr throws. "14073259" gives "073259",
// so the search starts at ZK073259.DAT; after 999999 it goes on at 000000, trying each number at
// most once.
bool WorkFile::create(std::string_view data_folder, std::string_view time_of_day,
                      const BeforeCreate& before_create) {
    close();
    // Minutes, seconds and hundredths; a blank reads as "0".
    std::string digits(time_of_day.substr(2, k_digits));
    std::ranges::replace(digits, ' ', '0');
    std::uint32_t number =
        static_cast<std::uint32_t>(records::parse_digits(digits).value_or(0) % k_names);
    const std::string folder(data_folder_path(data_folder));
    for (std::uint32_t tried = 0; tried < k_names; ++tried, number = (number + 1) % k_names) {
        const std::string path = folder + file_name(number);
        if (std::filesystem::exists(files::os_path(path)))
            continue;
        // Asked while no file exists yet, so a refusal leaves nothing on disk. It is asked again
        // for the next name when this one is taken meanwhile.
        if (before_create && !before_create(path))
            break;
        const files::FileStatus created = files::create_new_file(path);
        // A file made since the exists() test shows up here, and its name is passed over.
        if (created == files::status::duplicate_key)
            continue;
        if (!created.successful())
            break;
        set_path(path);
        m_file.emplace(path, page_file_spec());
        if (m_file->open(files::OpenMode::output).successful())
            return true;
        // This call made the file and wrote nothing to it, so deleting it loses no pages.
        m_file.reset();
        files::delete_file(path);
        break;
    }
    // With a blank path a later remove() deletes nothing.
    set_path("");
    return false;
}

bool WorkFile::open_input() {
    close();
    const std::string_view path = records::trimmed(m_path);
    if (path.empty())
        return false;
    m_file.emplace(std::string(path), page_file_spec());
    if (m_file->open(files::OpenMode::input).successful())
        return true;
    m_file.reset();
    return false;
}

files::FileStatus WorkFile::write_page(std::string_view page) {
    m_record.assign(k_page_record_length, ' ');
    m_record.replace(0, std::min(page.size(), m_record.size()), page.substr(0, m_record.size()));
    blank_line_breaks(m_record);
    if (!m_file)
        return files::status::not_open;
    return m_file->write(m_record);
}

files::FileStatus WorkFile::read_page(std::string& record) {
    record.resize(k_page_record_length, ' ');
    if (!m_file)
        return files::status::not_open;
    return m_file->read_next(record);
}

bool WorkFile::sync() {
    return !is_open() || m_file->sync() == files::status::ok;
}

void WorkFile::close() {
    if (m_file && m_file->is_open())
        m_file->close();
    m_file.reset();
}

void WorkFile::remove() {
    close();
    const std::string_view path = records::trimmed(m_path);
    if (!path.empty())
        files::delete_file(path);
}

} // namespace vuro::checks
