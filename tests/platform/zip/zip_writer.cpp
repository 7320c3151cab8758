/*
 * Builds a ZIP archive in memory in the order the format asks for: each member's local header and
 * data, then the central directory, then the end record. prepare works out a member's packed bytes
 * and the values its headers declare, and zip_bytes adds the offset and writes both headers from
 * that one record. Overrides in a ZipEntry change what is declared and leave the data as it is,
 * which is how a fault gets in.
 */
#include "tests/platform/zip/zip_writer.hpp"

#include "tests/support/test_support.hpp"

#include <zlib.h>

namespace vuro::test {

namespace {

// Writes the low byte first, as ZIP does, and drops whatever is above 16 bits. Through put32 the
// signature 0x04034b50 comes out as the bytes 50 4B 03 04, which begin with "PK".
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void put64(std::string& out, std::uint64_t value) {
    put32(out, static_cast<std::uint32_t>(value));
    put32(out, static_cast<std::uint32_t>(value >> 32));
}

std::string raw_deflate(const std::string& data) {
    z_stream stream{};
    // Negative window bits make zlib write bare deflate data without its own header and checksum,
    // which is the form a ZIP member holds.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The buffer is at least as large as deflateBound's worst case, so one deflate call with
    // Z_FINISH can take all the input and end the stream. The string is then cut to the bytes
    // really written.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The values one member's two headers share. packed.size() is the true packed length, while crc,
// size and method may be false on request; offset is set by zip_bytes.
struct Prepared {
    std::string packed;
    std::uint16_t method;
    std::uint16_t flags;
    std::uint32_t crc;
    std::uint64_t size;
    std::string extra;
    std::uint32_t offset = 0;
};

Prepared prepare(const ZipEntry& entry) {
    Prepared p;
    p.packed = entry.deflate ? raw_deflate(entry.data) : entry.data;
    // An explicit method changes the header only: method 12 with deflate off still holds the plain
    // data.
    p.method = entry.method != 0xFFFF ? entry.method : (entry.deflate ? 8 : 0);
    p.flags = static_cast<std::uint16_t>((entry.encrypted_flag ? 0x0001 : 0) |
                                         (entry.data_descriptor ? 0x0008 : 0) |
                                         (entry.utf8_flag ? 0x0800 : 0));
    p.crc = entry.crc.value_or(
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                         static_cast<uInt>(entry.data.size()))));
    p.size = entry.size.value_or(entry.data.size());
    // The field is its id, the length 16 and two 8-byte sizes, the unpacked one first. It holds no
    // offset, because the directory keeps the real offset in its 32-bit field.
    if (entry.zip64) {
        put16(p.extra, 0x0001);
        put16(p.extra, 16);
        put64(p.extra, p.size);
        put64(p.extra, p.packed.size());
    }
    return p;
}

void header_sizes(std::string& out, const ZipEntry& entry, const Prepared& p, bool local) {
    // With a data descriptor the local header has zeros here and the values follow the data; the
    // central directory still carries them in full.
    if (local && entry.data_descriptor) {
        put32(out, 0);
        put32(out, 0);
        put32(out, 0);
    } else {
        put32(out, p.crc);
        put32(out, entry.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(p.packed.size()));
        put32(out, entry.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(p.size));
    }
}

} // namespace

std::string zip_bytes(const std::vector<ZipEntry>& entries) {
    std::string out;
    std::vector<Prepared> prepared;
    for (const ZipEntry& entry : entries) {
        Prepared p = prepare(entry);
        // Taken before any byte of the member is written, so it points at the local header's
        // signature.
        p.offset = static_cast<std::uint32_t>(out.size());
        // value_or returns a temporary string, which this const reference keeps alive to the end
        // of the loop body.
        const std::string& local_name = entry.local_name.value_or(entry.name);
        put32(out, 0x04034b50);
        put16(out, entry.zip64 ? 45 : 20);
        put16(out, p.flags);
        put16(out, p.method);
        put16(out, 0);    // time
        // Month 1 shifted left by five bits plus day 1 gives 0x21, and the year bits count from
        // 1980.
        put16(out, 0x21); // date: 1980-01-01
        header_sizes(out, entry, p, true);
        put16(out, static_cast<std::uint32_t>(local_name.size()));
        put16(out, static_cast<std::uint32_t>(p.extra.size()));
        out += local_name;
        out += p.extra;
        out += p.packed;
        if (entry.data_descriptor) {
            put32(out, 0x08074b50);
            put32(out, p.crc);
            put32(out, static_cast<std::uint32_t>(p.packed.size()));
            put32(out, static_cast<std::uint32_t>(p.size));
        }
        prepared.push_back(std::move(p));
    }
    std::uint32_t directory_offset = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        const Prepared& p = prepared[i];
        put32(out, 0x02014b50);
        // The high byte 3 says the member was made on Unix, which tells a reader to look for a
        // mode in the upper half of the external attributes. Mode 0120777 is 0xA1FF and is written
        // there as 0xA1FF0000.
        put16(out, (entry.unix_mode ? 3u << 8 : 0u) | (entry.zip64 ? 45 : 20));
        put16(out, entry.zip64 ? 45 : 20);
        put16(out, p.flags);
        put16(out, p.method);
        put16(out, 0);
        put16(out, 0x21);
        header_sizes(out, entry, p, false);
        // The directory takes entry.name even where local_name is set, so the two headers can
        // disagree.
        put16(out, static_cast<std::uint32_t>(entry.name.size()));
        put16(out, static_cast<std::uint32_t>(p.extra.size()));
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, entry.unix_mode ? *entry.unix_mode << 16 : 0);
        put32(out, p.offset);
        out += entry.name;
        out += p.extra;
    }
    // Measured before the end record is added, which must not count as part of the directory.
    std::uint32_t directory_size = static_cast<std::uint32_t>(out.size()) - directory_offset;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, directory_size);
    put32(out, directory_offset);
    put16(out, 0);
    return out;
}

void write_zip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    write_file(path, zip_bytes(entries));
}

} // namespace vuro::test
