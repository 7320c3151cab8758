// The refusal of an archive or of one of its members, naming the archive, the member (empty for
// the archive as a whole) and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace vuro::zip {

class Error : public std::runtime_error {
  public:
    Error(std::string archive, std::string member, std::string reason)
        : std::runtime_error(archive + (member.empty() ? "" : ": " + member) + ": " + reason),
          m_archive(std::move(archive)), m_member(std::move(member)), m_reason(std::move(reason)) {}

    const std::string& archive() const { return m_archive; }
    const std::string& member() const { return m_member; }
    const std::string& reason() const { return m_reason; }

  private:
    std::string m_archive;
    std::string m_member;
    std::string m_reason;
};

} // namespace vuro::zip
