// A ZIP archive read through libzip, checked whole when it is opened: its directory (libzip's
// consistency checks, local headers against the directory), every member's name, type, method
// and size against the limits below. A member's data is then read as a stream in 64 KiB pieces
// and checked against its declared size and CRC-32. Every refusal is a zip::Error.
#pragma once

#include "platform/zip/error.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::zip {

inline constexpr std::size_t k_max_members = 10'000;
inline constexpr std::uint64_t k_max_member_size = 256ull << 20;
inline constexpr std::uint64_t k_max_archive_size = 1ull << 30;
inline constexpr std::size_t k_read_piece = 64 * 1024;
// Deflate reaches about 1,032 to 1; the programs, libraries, fonts and texts of an add-on
// compress 2 to 20 times. A member that unpacks to more than 200 times its compressed size
// is a bomb, not an add-on; below 1 MiB no ratio is refused (a small file of blanks may
// compress more and does no harm).
inline constexpr std::uint64_t k_max_ratio = 200;
inline constexpr std::uint64_t k_ratio_floor = 1ull << 20;

struct Member {
    std::uint64_t index = 0;             // in the archive's directory
    std::string name;                    // as stored, in UTF-8 (CP437 unless flagged UTF-8)
    std::vector<std::string> components; // the path below the destination
    bool folder = false;
    bool executable = false; // a Unix mode that gives the owner execute
    std::uint64_t size = 0;  // unpacked, as declared
    std::uint32_t crc = 0;
};

using Sink = std::function<void(std::string_view piece)>;

class Archive {
  public:
    explicit Archive(const std::filesystem::path& path);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    Archive(Archive&&) noexcept;
    Archive& operator=(Archive&&) noexcept;

    const std::filesystem::path& path() const { return m_path; }
    // The archive's file name, as refusals name it.
    std::string display_name() const { return m_path.filename().string(); }
    const std::vector<Member>& members() const { return m_members; }
    std::uint64_t unpacked_size() const { return m_unpacked_size; }

    // Hands the member's data to `sink` piece by piece; refuses data that runs past the declared
    // size (before handing it on), ends short of it or fails its CRC-32.
    void read(const Member& member, const Sink& sink) const;

  private:
    struct Handle;
    void check_members();

    std::filesystem::path m_path;
    std::unique_ptr<Handle> m_handle;
    std::vector<Member> m_members;
    std::uint64_t m_unpacked_size = 0;
    bool m_local_headers_checked = false; // by libzip's consistency check
};

} // namespace vuro::zip
