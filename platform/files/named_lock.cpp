/*
 * Turns a name into a record slot of a LockFile and locks that slot without waiting. Names that
 * hash to the same slot exclude each other. If the lock file cannot be opened, the lock stays
 * unheld and later tries change nothing.
 */
#include "platform/files/named_lock.hpp"

#include "platform/files/file.hpp"
#include "platform/files/lock_file.hpp"

#include <string>

namespace vuro::files {

struct NamedLock::Handle {
    LockFile file;
    std::uint64_t slot = 0;
};

NamedLock::NamedLock(std::string_view lock_file, std::string_view name)
    : m_handle(std::make_unique<Handle>()) {
    m_handle->slot = lock_slot_of_key(name);
    if (m_handle->file.open(os_path(lock_file), true))
        try_again();
}

NamedLock::~NamedLock() = default;
NamedLock::NamedLock(NamedLock&&) noexcept = default;
NamedLock& NamedLock::operator=(NamedLock&&) noexcept = default;

bool NamedLock::try_again() {
    if (!m_held && m_handle && m_handle->file.is_open())
        m_held = m_handle->file.lock_record(m_handle->slot) == LockFile::Result::acquired;
    return m_held;
}

} // namespace vuro::files
