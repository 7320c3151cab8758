// A lock on a name, shared by every process that uses the same lock file: one handle at a time
// holds it, until the handle goes or its process dies. The check run keeps one bank account to
// one station with it.
#pragma once

#include <memory>
#include <string_view>

namespace vuro::files {

class NamedLock {
  public:
    // Takes the lock of `name` in the lock file at `lock_file` (a host path; the file is created
    // when missing), trying once. held() tells whether it was taken.
    NamedLock(std::string_view lock_file, std::string_view name);
    ~NamedLock();
    NamedLock(NamedLock&&) noexcept;
    NamedLock& operator=(NamedLock&&) noexcept;

    bool held() const { return m_held; }
    // Tries again when not held.
    bool try_again();

  private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    bool m_held = false;
};

} // namespace vuro::files
