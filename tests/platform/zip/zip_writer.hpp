// A small ZIP writer over zlib for tests: it writes what a careful writer writes, and on request
// one fault per member (a wrong CRC or size, a local header that disagrees, encryption flags,
// a Unix mode of a symbolic link, ZIP64 sizes), so that the reader's refusals can be shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vuro::test {

struct ZipEntry {
    std::string name; // the stored name's bytes
    std::string data;
    bool deflate = true;
    bool utf8_flag = false;
    bool data_descriptor = false;
    bool encrypted_flag = false;
    std::uint16_t method = 0xFFFF;          // 0xFFFF: stored or deflate as `deflate` says
    std::optional<std::uint32_t> unix_mode; // made on Unix with this mode
    std::optional<std::uint32_t> crc;       // in place of the true CRC-32
    std::optional<std::uint64_t> size;      // in place of the true unpacked size
    std::optional<std::string> local_name;  // the local header's name, when it differs
    bool zip64 = false;                     // sizes in a ZIP64 extra field
};

// The archive's bytes.
std::string zip_bytes(const std::vector<ZipEntry>& entries);
void write_zip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

} // namespace vuro::test
