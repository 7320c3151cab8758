#include "platform/files/file.hpp"

#include "platform/files/impl.hpp"
#include "platform/files/keyed_file.hpp"
#include "platform/files/line_file.hpp"

#include <optional>

namespace vuro::files {

namespace {

// The classes of operation that the open mode decides on, each with the status that refuses it.
enum class Op : std::uint8_t { read, write, rewrite, unlock };

// UNLOCK has no mode that forbids it, so it is refused only on a closed handle and shares the
// final return.
FileStatus refusal(Op op) {
    switch (op) {
    case Op::read:
        return status::not_open_input;
    case Op::write:
        return status::not_open_output;
    case Op::rewrite:
        return status::not_open_io;
    case Op::unlock:
        break;
    }
    return status::not_open;
}

// Input allows reads only, output and extend allow writes only, and I-O allows all classes except
// a line-sequential write.
bool permitted(Op op, OpenMode mode, records::Organisation organisation) {
    switch (op) {
    case Op::read:
        return mode == OpenMode::input || mode == OpenMode::io;
    case Op::write:
        return mode == OpenMode::output || mode == OpenMode::extend ||
               (mode == OpenMode::io && organisation != records::Organisation::line_sequential);
    case Op::rewrite:
        return mode == OpenMode::io;
    case Op::unlock:
        return true;
    }
    return false;
}

// Stands for "this operation has no record area", so that refused skips the length test; an empty
// area has size 0 and is still tested.
constexpr std::size_t k_no_record = static_cast<std::size_t>(-1);

// The status that refuses the operation on this handle, if any: not open or not open in a
// mode that allows it, or a record area that is not one record long (for a read, as long as
// the longest record).
std::optional<FileStatus> refused(const File::Impl* impl, const FileSpec& spec, Op op,
                                  std::size_t record_size) {
    if (!impl || !permitted(op, impl->mode(), spec.organisation))
        return refusal(op);
    const bool stores = op == Op::write || op == Op::rewrite;
    if (record_size != k_no_record &&
        !(stores ? spec.holds(record_size) : record_size == spec.record_length))
        return status::record_length;
    return std::nullopt;
}

// Runs the operation unless the handle refuses it; keeps the status in `kept`.
template <class Operation>
FileStatus checked(FileStatus& kept, const File::Impl* impl, const FileSpec& spec, Op op,
                   std::size_t record_size, Operation operation) {
    // The operation runs only after refused has seen a non-null impl, which is why the lambdas
    // below use m_impl without a test of their own.
    std::optional<FileStatus> refusal = refused(impl, spec, op, record_size);
    kept = refusal ? *refusal : operation();
    return kept;
}

} // namespace

// What the defaults refuse: the organisation has no such operation.
FileStatus File::Impl::read_key(std::span<char>, std::size_t, Lock) {
    return status::not_open_input;
}
FileStatus File::Impl::read_number(std::uint64_t, std::span<char>, Lock) {
    return status::not_open_input;
}
FileStatus File::Impl::reread(std::span<char>, std::uint64_t) {
    return status::not_open_input;
}
FileStatus File::Impl::start_key(StartOp, std::span<const char>, std::size_t, std::size_t) {
    return status::not_open_input;
}
FileStatus File::Impl::start_number(StartOp, std::uint64_t) {
    return status::not_open_input;
}
FileStatus File::Impl::erase(std::span<const char>, std::uint64_t) {
    return status::not_open_io;
}

// Only stores the path and the spec; the disk is first touched by open.
File::File(std::string host_path, FileSpec spec)
    : m_host_path(std::move(host_path)), m_spec(std::move(spec)) {}

File::~File() {
    if (m_impl)
        m_impl->close();
}

// The moves are defined here, where Impl is a complete type, as unique_ptr needs that to delete
// it. A moved-from handle has no m_impl and counts as closed.
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;

bool File::is_open() const {
    return m_impl != nullptr;
}

FileStatus File::open(OpenMode mode) {
    if (m_impl)
        return (m_status = status::already_open);
    if (!m_spec.valid())
        return (m_status = status::attributes_conflict);
    FileStatus status = status::ok;
    std::filesystem::path path = os_path(m_host_path);
    if (m_spec.organisation == records::Organisation::line_sequential)
        m_impl = LineFile::open(path, m_spec.record_length, mode, m_spec.follow_links, status);
    else
        m_impl = open_keyed(path, m_spec, mode, status);
    return (m_status = status);
}

FileStatus File::close() {
    if (!m_impl)
        return (m_status = status::not_open);
    FileStatus status = m_impl->close();
    m_impl.reset();
    return (m_status = status);
}

FileStatus File::read(std::span<char> record, std::size_t key_index, Lock lock) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, record.size(),
                   [&] { return m_impl->read_key(record, key_index, lock); });
}

FileStatus File::read_relative(std::uint64_t record_number, std::span<char> record, Lock lock) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, record.size(),
                   [&] { return m_impl->read_number(record_number, record, lock); });
}

FileStatus File::read_next(std::span<char> record, Lock lock) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, record.size(),
                   [&] { return m_impl->read_sequential(Impl::Direction::next, record, lock); });
}

FileStatus File::read_previous(std::span<char> record, Lock lock) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, record.size(), [&] {
        return m_impl->read_sequential(Impl::Direction::previous, record, lock);
    });
}

// Gives 0 on a closed handle and leaves status() alone, as it is a query and not an operation.
std::uint64_t File::change_stamp() const {
    return m_impl ? m_impl->change_stamp() : 0;
}

FileStatus File::reread(std::span<char> record, std::uint64_t stamp) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, record.size(),
                   [&] { return m_impl->reread(record, stamp); });
}

FileStatus File::start(StartOp op, std::span<const char> record, std::size_t key_index,
                       std::size_t key_length) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, record.size(),
                   [&] { return m_impl->start_key(op, record, key_index, key_length); });
}

// A record number replaces the record area here, so there is no length to test.
FileStatus File::start_relative(StartOp op, std::uint64_t record_number) {
    return checked(m_status, m_impl.get(), m_spec, Op::read, k_no_record,
                   [&] { return m_impl->start_number(op, record_number); });
}

FileStatus File::write(std::span<const char> record, std::uint64_t record_number) {
    return checked(m_status, m_impl.get(), m_spec, Op::write, record.size(),
                   [&] { return m_impl->write(record, record_number); });
}

FileStatus File::rewrite(std::span<const char> record, std::uint64_t record_number) {
    return checked(m_status, m_impl.get(), m_spec, Op::rewrite, record.size(),
                   [&] { return m_impl->rewrite(record, record_number); });
}

// DELETE shares the class of REWRITE: it needs I-O and is refused with the same status.
FileStatus File::erase(std::span<const char> record, std::uint64_t record_number) {
    // A relative record is named by its number; the record area is not read.
    bool relative = m_spec.organisation == records::Organisation::relative;
    return checked(m_status, m_impl.get(), m_spec, Op::rewrite,
                   relative ? k_no_record : record.size(),
                   [&] { return m_impl->erase(record, record_number); });
}

FileStatus File::unlock() {
    return checked(m_status, m_impl.get(), m_spec, Op::unlock, k_no_record,
                   [&] { return m_impl->unlock(); });
}

FileStatus File::sync() {
    if (!m_impl)
        return (m_status = status::not_open);
    return (m_status = m_impl->sync());
}

std::uint64_t File::last_record_number() const {
    return m_impl ? m_impl->last_record_number() : 0;
}

} // namespace vuro::files
