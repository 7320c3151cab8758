// One data file of the community with its record area. The file is named afresh from the data
// folder before each open; a path that does not fit its 50 characters names no file, and
// opening it then answers "35", as for a file that does not exist.
#pragma once

#include "frame/frame.hpp"
#include "platform/files/file.hpp"
#include "records/field.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vuro::bank {

class DataFile {
  public:
    // `id` is the short name the file-error box shows ("COAFIL").
    DataFile(std::string_view id, const records::Layout& layout, std::string_view file_name);

    std::string_view id() const { return m_id; }
    // Names the file in `folder`; a file still open keeps its name.
    void name_in(const frame::FolderItem& folder);
    files::FileStatus open(files::OpenMode mode);
    // OPEN I-O; a file that does not exist is created empty and opened again. Stations that
    // start together make one file: the one that loses the race opens the file the other made.
    files::FileStatus open_io_creating();
    // Closes the file when it is open ("00" otherwise).
    files::FileStatus close();
    bool is_open() const { return m_file && m_file->is_open(); }

    // The file itself; only a named file has one.
    files::File& file();
    files::File* operator->() { return &file(); }

    std::string record;

  private:
    std::string_view m_id;
    files::FileSpec m_spec;
    std::string_view m_file_name;
    std::optional<files::File> m_file;
};

} // namespace vuro::bank
