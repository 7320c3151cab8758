// What an open file does, one implementation per organisation. File checks the open mode and
// the record size before it calls these; operations that an organisation lacks keep the
// defaults here, which refuse them with the status of their class.
#pragma once

#include "platform/files/file.hpp"

namespace vuro::files {

class File::Impl {
  public:
    explicit Impl(OpenMode mode) : m_mode(mode) {}
    virtual ~Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    OpenMode mode() const { return m_mode; }

    virtual FileStatus close() = 0;
    virtual FileStatus read_key(std::span<char> record, std::size_t key_index, Lock lock);
    virtual FileStatus read_number(std::uint64_t record_number, std::span<char> record, Lock lock);
    enum class Direction : std::uint8_t { next, previous };
    virtual FileStatus read_sequential(Direction direction, std::span<char> record, Lock lock) = 0;
    virtual std::uint64_t change_stamp() const { return 0; }
    virtual FileStatus reread(std::span<char> record, std::uint64_t stamp);
    virtual FileStatus start_key(StartOp op, std::span<const char> record, std::size_t key_index,
                                 std::size_t key_length);
    virtual FileStatus start_number(StartOp op, std::uint64_t record_number);
    virtual FileStatus write(std::span<const char> record, std::uint64_t record_number) = 0;
    virtual FileStatus rewrite(std::span<const char> record, std::uint64_t record_number) = 0;
    virtual FileStatus erase(std::span<const char> record, std::uint64_t record_number);
    virtual FileStatus unlock() { return status::ok; }
    virtual FileStatus sync() = 0;
    virtual std::uint64_t last_record_number() const { return 0; }

  private:
    OpenMode m_mode;
};

} // namespace vuro::files
