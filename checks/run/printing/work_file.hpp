// The check work file of a request: line sequential, one 4,000-byte page record per formatted
// page, named "ZK" and six digits ".DAT" in the community's data folder. A new work file
// never replaces an existing file: when the name that the time of day gives is taken, the
// six digits step on to the next free name.
#pragma once

#include "platform/files/file.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vuro::checks {

inline constexpr std::size_t k_page_record_length = 4000;
inline constexpr std::size_t k_work_file_path_width = 50;

// True when `path` (trailing blanks aside) is the data folder followed by "ZK", six digits
// and ".DAT" (the letters in any case): the only paths from a request that the run opens or
// deletes as a work file.
bool is_work_file_path(std::string_view path, std::string_view data_folder);

class WorkFile {
  public:
    // The 50-character path item under which the file is opened, deleted and reported.
    const std::string& path() const { return m_path; }
    void set_path(std::string_view path);
    bool is_open() const { return m_file && m_file->is_open(); }

    // Creates a new work file in `data_folder` named from `time_of_day` (hhmmsscc) and opens
    // it for output; false when no file could be created. `before_create`, when given, is
    // told each free name before a file of that name is made; false from it makes none.
    using BeforeCreate = std::function<bool(std::string_view path)>;
    bool create(std::string_view data_folder, std::string_view time_of_day,
                const BeforeCreate& before_create = {});
    // Opens the file that path() names for input.
    bool open_input();
    // Appends one page record: the page followed by spaces to 4,000 bytes.
    files::FileStatus write_page(std::string_view page);
    // Reads the next page record into `record` (4,000 bytes).
    files::FileStatus read_page(std::string& record);
    // Puts the pages written on the disk; true when the file is not open.
    bool sync();
    // Closes the file when it is open.
    void close();
    // Closes it and deletes the file that path() names, when it names one.
    void remove();

  private:
    std::string m_path = std::string(k_work_file_path_width, ' ');
    std::optional<files::File> m_file;
    std::string m_record;
};

} // namespace vuro::checks
