#include "bank/files/data_file.hpp"

#include "frame/paths.hpp"
#include "frame/record_locks.hpp"

#include <stdexcept>

namespace vuro::bank {

namespace {

constexpr std::size_t k_path_width = 50;

} // namespace

DataFile::DataFile(std::string_view id, const records::Layout& layout, std::string_view file_name)
    : record(layout.length, ' '), m_id(id), m_spec(files::FileSpec::of(layout)),
      m_file_name(file_name) {}

void DataFile::name_in(const frame::FolderItem& folder) {
    if (is_open())
        return;
    // The old path is dropped first: when the new one does not fit the path width, the file is
    // left without a name instead of pointing to the former folder.
    m_file.reset();
    if (std::optional<std::string> path = frame::join_path(folder, {m_file_name}, k_path_width))
        m_file.emplace(std::move(*path), m_spec);
}

files::FileStatus DataFile::open(files::OpenMode mode) {
    return m_file ? m_file->open(mode) : files::status::file_missing;
}

files::FileStatus DataFile::open_io_creating() {
    // Another station creating the file holds it alone for that moment ("9A").
    const auto open_while_created = [&](files::OpenMode mode) {
        return frame::retry_while_held_for(files::status::file_locked, frame::k_lock_wait_limit,
                                           [&] { return open(mode); });
    };
    files::FileStatus opened = open_while_created(files::OpenMode::io);
    if (m_file && opened == files::status::file_missing) {
        // EXTEND creates a missing file and never empties one that another station made.
        const files::FileStatus created = open_while_created(files::OpenMode::extend);
        if (!created.successful())
            return created;
        m_file->close();
        opened = open_while_created(files::OpenMode::io);
    }
    return opened;
}

files::FileStatus DataFile::close() {
    return is_open() ? m_file->close() : files::status::ok;
}

files::File& DataFile::file() {
    if (!m_file)
        throw std::logic_error("the data file " + std::string(m_id) + " has no name");
    return *m_file;
}

} // namespace vuro::bank
