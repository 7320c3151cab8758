/*
 * Reads a ZIP file's central directory straight from its bytes, without libzip, and reports each
 * entry's stored name and whether its local header agrees with it. The end record, or its ZIP64
 * form, gives the directory's offset; from there the entries are read one after another, each
 * one's lengths giving the start of the next. Reads go through one Reader that refuses ranges
 * outside the file. A broken directory ends the walk with nullopt, whereas a disagreeing local
 * header is only noted in its entry for the caller to judge.
 */
#include "platform/zip/directory_walk.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace vuro::zip {

namespace {

constexpr std::uint32_t k_end_signature = 0x06054b50;
constexpr std::uint32_t k_zip64_locator_signature = 0x07064b50;
constexpr std::uint32_t k_zip64_end_signature = 0x06064b50;
constexpr std::uint32_t k_directory_signature = 0x02014b50;
constexpr std::uint32_t k_local_signature = 0x04034b50;
constexpr std::size_t k_end_size = 22;
constexpr std::size_t k_zip64_locator_size = 20;
constexpr std::size_t k_zip64_end_size = 56;
constexpr std::size_t k_directory_entry_size = 46;
constexpr std::size_t k_local_header_size = 30;
// The end record's comment length is a 16-bit field, which bounds how far from the end of the file
// the record can start.
constexpr std::size_t k_max_comment = 0xFFFF;
// A 32-bit field with this value means that the real one stands in a ZIP64 record.
constexpr std::uint64_t k_in_zip64 = 0xFFFFFFFF;
constexpr std::uint16_t k_zip64_extra = 0x0001;
constexpr std::uint16_t k_data_descriptor_flag = 0x0008;

// Starts with the last byte, the most significant: 50 4B 05 06 gives 0x06054B50. The caller must
// make sure that `at + width` lies within `bytes`.
std::uint64_t little_endian(const std::string& bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Opens at the end so that tellg gives the size. A file that cannot be opened has size 0, and
// reads from it give nullopt.
class Reader {
  public:
    explicit Reader(const std::filesystem::path& path)
        : m_in(path, std::ios::binary | std::ios::ate) {
        m_size = m_in ? static_cast<std::uint64_t>(m_in.tellg()) : 0;
    }
    std::uint64_t size() const { return m_size; }
    std::optional<std::string> read(std::uint64_t offset, std::uint64_t length) {
        // Compares by subtraction because offsets come from the file and may be near the 64-bit
        // limit, where `offset + length` would wrap. Testing first also avoids making a buffer for
        // an absurd length.
        if (offset > m_size || length > m_size - offset)
            return std::nullopt;
        std::string bytes(static_cast<std::size_t>(length), '\0');
        m_in.seekg(static_cast<std::streamoff>(offset));
        if (!m_in.read(bytes.data(), static_cast<std::streamsize>(length)))
            return std::nullopt;
        return bytes;
    }

  private:
    std::ifstream m_in;
    std::uint64_t m_size = 0;
};

// The offset of the central directory, from the end record or its ZIP64 form.
std::optional<std::uint64_t> directory_offset(Reader& reader) {
    // At most 22 + 65,535 = 65,557 bytes need searching.
    std::uint64_t tail_length = std::min<std::uint64_t>(reader.size(), k_end_size + k_max_comment);
    std::optional<std::string> tail = reader.read(reader.size() - tail_length, tail_length);
    if (!tail || tail_length < k_end_size)
        return std::nullopt;
    // Searches backwards from the last place where a whole record fits, so the signature nearest
    // the end wins. In a 122-byte file the first position tried is 100, and position 0 is tried
    // last.
    for (std::size_t at = static_cast<std::size_t>(tail_length) - k_end_size + 1; at-- > 0;) {
        if (little_endian(*tail, at, 4) != k_end_signature)
            continue;
        std::uint64_t offset = little_endian(*tail, at + 16, 4);
        if (offset != k_in_zip64)
            return offset;
        // The ZIP64 locator stands directly before the end record. It points to the ZIP64 end
        // record, which holds the directory's offset in 64 bits.
        std::uint64_t end_at = reader.size() - tail_length + at;
        if (end_at < k_zip64_locator_size)
            return std::nullopt;
        auto locator = reader.read(end_at - k_zip64_locator_size, k_zip64_locator_size);
        if (!locator || little_endian(*locator, 0, 4) != k_zip64_locator_signature)
            return std::nullopt;
        auto end64 = reader.read(little_endian(*locator, 8, 8), k_zip64_end_size);
        if (!end64 || little_endian(*end64, 0, 4) != k_zip64_end_signature)
            return std::nullopt;
        return little_endian(*end64, 48, 8);
    }
    return std::nullopt;
}

struct Sizes {
    std::uint64_t unpacked;
    std::uint64_t packed;
    std::uint64_t offset;
};

// The entry's sizes and local header offset, with those marked 0xFFFFFFFF taken from its ZIP64
// extra field, in that field's order.
std::optional<Sizes> sizes_of(const std::string& entry, const std::string& extra) {
    Sizes sizes{little_endian(entry, 24, 4), little_endian(entry, 20, 4),
                little_endian(entry, 42, 4)};
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        std::uint64_t id = little_endian(extra, at, 2);
        std::size_t length = static_cast<std::size_t>(little_endian(extra, at + 2, 2));
        // An extra field that runs past the end stops the search and leaves the sizes as found so
        // far.
        if (at + 4 + length > extra.size())
            break;
        if (id == k_zip64_extra) {
            std::size_t field = at + 4;
            for (std::uint64_t* value : {&sizes.unpacked, &sizes.packed, &sizes.offset}) {
                // The ZIP64 field holds values only for the marked ones. If the unpacked size and
                // the offset are marked but the packed size is not, its first 8 bytes are the
                // unpacked size and the next 8 the offset.
                if (*value != k_in_zip64)
                    continue;
                if (field + 8 > at + 4 + length)
                    return std::nullopt;
                *value = little_endian(extra, field, 8);
                field += 8;
            }
        }
        at += 4 + length;
    }
    return sizes;
}

// Compares flags, method and name first, then CRC-32 and sizes. A local header that cannot be
// read, or lacks its signature, counts as disagreeing.
bool local_header_agrees(Reader& reader, const std::string& entry, const std::string& name,
                         const Sizes& sizes) {
    auto local = reader.read(sizes.offset, k_local_header_size);
    if (!local || little_endian(*local, 0, 4) != k_local_signature)
        return false;
    std::uint64_t flags = little_endian(entry, 8, 2);
    if (little_endian(*local, 6, 2) != flags ||
        little_endian(*local, 8, 2) != little_endian(entry, 10, 2))
        return false;
    auto local_name = reader.read(sizes.offset + k_local_header_size, little_endian(*local, 26, 2));
    if (!local_name || *local_name != name)
        return false;
    // With this flag the CRC-32 and sizes follow the data, so the local header's own values are
    // not compared.
    if (flags & k_data_descriptor_flag)
        return true;
    auto agrees = [&](std::size_t at, std::uint64_t value) {
        std::uint64_t stored = little_endian(*local, at, 4);
        return stored == value || stored == k_in_zip64;
    };
    return little_endian(*local, 14, 4) == little_endian(entry, 16, 4) &&
           agrees(18, sizes.packed) && agrees(22, sizes.unpacked);
}

} // namespace

// `expected_count` is the number of members libzip reports; fewer readable entries give nullopt,
// so a result has exactly that many.
std::optional<std::vector<StoredEntry>> walk_directory(const std::filesystem::path& archive,
                                                       std::size_t expected_count) {
    Reader reader(archive);
    std::optional<std::uint64_t> offset = directory_offset(reader);
    if (!offset)
        return std::nullopt;
    std::vector<StoredEntry> entries;
    entries.reserve(expected_count);
    for (std::size_t i = 0; i < expected_count; ++i) {
        auto entry = reader.read(*offset, k_directory_entry_size);
        if (!entry || little_endian(*entry, 0, 4) != k_directory_signature)
            return std::nullopt;
        std::uint64_t name_length = little_endian(*entry, 28, 2);
        std::uint64_t extra_length = little_endian(*entry, 30, 2);
        // The comment is not read, but its length counts in the step to the next entry: a 9-byte
        // name, no extra field and a 5-byte comment put it 46 + 9 + 5 = 60 bytes on.
        std::uint64_t comment_length = little_endian(*entry, 32, 2);
        auto name = reader.read(*offset + k_directory_entry_size, name_length);
        auto extra = reader.read(*offset + k_directory_entry_size + name_length, extra_length);
        if (!name || !extra)
            return std::nullopt;
        std::optional<Sizes> sizes = sizes_of(*entry, *extra);
        // Sizes that cannot be resolved mark the entry as disagreeing instead of ending the walk.
        // The name is taken by length, so NUL bytes in it survive.
        StoredEntry stored{*name, sizes && local_header_agrees(reader, *entry, *name, *sizes)};
        entries.push_back(std::move(stored));
        *offset += k_directory_entry_size + name_length + extra_length + comment_length;
    }
    return entries;
}

} // namespace vuro::zip
