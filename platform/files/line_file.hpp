// Line-sequential files: records are text lines. READ gives the next line padded with spaces
// to the record length (a longer line gives its first record-length bytes); a line may end in
// LF or CR LF, the last one in nothing. WRITE appends the record without trailing spaces and
// an LF, in one write. REWRITE replaces the last line read by writing the whole file anew
// beside it and renaming it into place, so a crash leaves the old file or the new one.
#pragma once

#include "platform/files/impl.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace vuro::files {

class LineFile final : public File::Impl {
  public:
    static std::unique_ptr<File::Impl> open(const std::filesystem::path& path,
                                            std::size_t record_length, OpenMode mode,
                                            bool follow_links, FileStatus& status);
    LineFile(OpenMode mode, std::filesystem::path path, int fd, std::size_t record_length,
             bool ends_without_newline);
    ~LineFile() override;

    FileStatus close() override;
    FileStatus read_sequential(Direction direction, std::span<char> record, Lock lock) override;
    FileStatus write(std::span<const char> record, std::uint64_t record_number) override;
    FileStatus rewrite(std::span<const char> record, std::uint64_t record_number) override;
    FileStatus sync() override;

  private:
    // Where the last line read lies in the file: its start, the end of its text, its end
    // after the line terminator.
    struct Line {
        std::uint64_t start;
        std::uint64_t text_end;
        std::uint64_t end;
    };
    enum class Fill : std::uint8_t { more, end, failed };
    Fill fill();
    bool copy_range(int out, std::uint64_t from, std::uint64_t to) const;
    FileStatus replace_line(std::string_view text);

    std::filesystem::path m_path;
    int m_fd;
    std::size_t m_record_length;
    bool m_pending_newline;     // EXTEND on a file whose last line lacks its LF
    std::vector<char> m_buffer; // bytes read ahead, m_buffer[0] at file offset m_base
    std::size_t m_begin = 0, m_end = 0;
    std::uint64_t m_base = 0;
    bool m_at_end = false;
    std::optional<Line> m_last;
    std::string m_out;
};

} // namespace vuro::files
