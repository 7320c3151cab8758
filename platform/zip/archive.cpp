/*
 * Opens a ZIP archive through libzip, accepts it only when each member passes a series of checks,
 * and then streams members out on request. The constructor runs check_members, so a failed check
 * throws before a caller ever holds the object. A second, independent walk over the file's
 * directory supplies the raw name bytes and, when libzip's strict opening failed, the verdict on
 * the local headers. The size limits are tested on declared sizes, so read holds the unpacked data
 * to the size and CRC-32 recorded here.
 */
#include "platform/zip/archive.hpp"

#include "platform/zip/directory_walk.hpp"
#include "platform/zip/member_name.hpp"
#include "records/letter_case.hpp"

#include <map>
#include <optional>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

namespace vuro::zip {

namespace {

// Only entries with this host number have their attributes read as a Unix mode; others are never
// marked executable.
constexpr std::uint8_t k_made_on_unix = 3;

// Also called with ZIP_ER_INCONS by check_members, so a mismatch found by the walk reads the same
// as one found by libzip.
std::string open_failure(int code) {
    switch (code) {
    case ZIP_ER_NOENT:
        return "it is not there";
    case ZIP_ER_NOZIP:
        return "it is not a ZIP archive, or it is truncated";
    case ZIP_ER_INCONS:
        return "it is damaged: its directory and its members disagree";
    case ZIP_ER_MULTIDISK:
        return "it is split over several files, which is not supported";
    case ZIP_ER_EXISTS:
        return "it holds the same name twice";
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The message belongs to `error`, so it is copied into a string before zip_error_fini
        // releases it.
        std::string text = std::string("it cannot be read: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
    }
}

std::string mebibytes(std::uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// The name's stored bytes with every NUL turned into the blank that libzip shows for it.
std::string as_libzip_shows(std::string name) {
    for (char& c : name)
        if (c == '\0')
            c = ' ';
    return name;
}

} // namespace

// Owns the libzip archive. It is a member of Archive, so it is released even when the constructor
// throws after opening. zip_discard closes without writing anything back.
struct Archive::Handle {
    zip_t* archive = nullptr;
    ~Handle() {
        if (archive)
            zip_discard(archive);
    }
};

Archive::Archive(const std::filesystem::path& path) : m_path(path), m_handle(new Handle) {
    int code = 0;
    m_handle->archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // libzip's check also refuses the CRC and sizes that a local header may hold before a data
    // descriptor; such an archive is opened again, and the walk below checks its local headers.
    m_local_headers_checked = m_handle->archive != nullptr;
    // Only an inconsistency earns the second try. `code` is overwritten if that fails too, so the
    // refusal tells the latest reason.
    if (!m_handle->archive && code == ZIP_ER_INCONS)
        m_handle->archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!m_handle->archive)
        throw Error(display_name(), "", open_failure(code));
    check_members();
}

// The destructor and the moves are defined here because unique_ptr needs the complete Handle to
// delete it, and the header only declares it.
Archive::~Archive() = default;
Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;

void Archive::check_members() {
    zip_t* archive = m_handle->archive;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > k_max_members)
        throw Error(display_name(), "",
                    "it holds more than " + std::to_string(k_max_members) + " members");
    // The walk must yield exactly `count` entries in directory order, since the loop below pairs
    // entry i with libzip's member i.
    auto stored = walk_directory(m_path, static_cast<std::size_t>(count));
    if (!stored)
        throw Error(display_name(), "", "it is damaged: its directory cannot be read");

    using Paths = std::map<std::string, std::string>; // by the path in capitals
    Paths files;
    Paths folders; // every folder a member's path passes through, too
    Paths explicit_folders;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        // The raw form is the stored bytes, for comparison with the walk; the strict form is
        // converted to UTF-8 and becomes the member's name.
        const char* shown = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        const char* utf8 = zip_get_name(archive, i, ZIP_FL_ENC_STRICT);
        zip_stat_t stat;
        if (!shown || !utf8 || zip_stat_index(archive, i, 0, &stat) != 0 ||
            as_libzip_shows((*stored)[i].name) != shown)
            throw Error(display_name(), "", "it is damaged: its directory cannot be read");
        if (!m_local_headers_checked && !(*stored)[i].local_header_agrees)
            throw Error(display_name(), "", open_failure(ZIP_ER_INCONS));

        Member member;
        member.index = i;
        member.name = utf8;
        // The check gets the walk's bytes, not libzip's, because a NUL in a name is still visible
        // in them.
        MemberName name = check_member_name((*stored)[i].name, utf8);
        auto refuse = [&](const std::string& reason) {
            throw Error(display_name(), member.name, reason);
        };
        if (!name.refusal.empty())
            refuse(name.refusal);
        member.components = name.components;
        member.folder = name.folder;

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) != 0)
            refuse("its attributes cannot be read");
        if (system == k_made_on_unix) {
            // The upper 16 bits of the external attributes hold the Unix mode. A mode without type
            // bits is accepted, and then only the name tells whether it is a folder.
            mode_t mode = static_cast<mode_t>(attributes >> 16);
            mode_t type = mode & S_IFMT;
            if (type == S_IFLNK)
                refuse("it is a symbolic link");
            if (type == S_IFDIR && !member.folder)
                refuse("it is a folder whose name does not end with a separator");
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                refuse("it is a device or another special file");
            member.executable = !member.folder && (mode & S_IXUSR) != 0;
        }
        if (stat.encryption_method != ZIP_EM_NONE)
            refuse("it is encrypted");
        if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
            refuse("its compression method " + std::to_string(stat.comp_method) +
                   " is not supported (only stored and deflate)");
        member.size = stat.size;
        member.crc = stat.crc;
        if (member.size > k_max_member_size)
            refuse("it unpacks to more than " + mebibytes(k_max_member_size));
        // The first test keeps the multiplication from wrapping. With a limit of 200, a 3 MiB
        // member needs at least 15,729 compressed bytes; one of 1 MiB or less is not tested.
        if (member.size > k_ratio_floor && (stat.comp_size > UINT64_MAX / k_max_ratio ||
                                            member.size > stat.comp_size * k_max_ratio))
            refuse("it unpacks to more than " + std::to_string(k_max_ratio) +
                   " times its compressed size");
        // Adding before testing cannot overflow: the sum was within 1 GiB after the previous
        // member, and this one adds at most 256 MiB.
        m_unpacked_size += member.size;
        if (m_unpacked_size > k_max_archive_size)
            throw Error(display_name(), "",
                        "it unpacks to more than " + mebibytes(k_max_archive_size) + " in all");

        // Paths are compared without regard to letter case, as the programs find files.
        std::string path = name.path();
        // Keeps the first clash found, in the spelling stored earlier, so that the refusal can
        // quote it.
        std::optional<std::string> clash;
        auto check = [&](const Paths& paths, const std::string& each) {
            if (auto found = paths.find(records::capitals(each)); found != paths.end() && !clash)
                clash = found->second;
        };
        auto add = [](Paths& paths, const std::string& each) {
            return paths.emplace(records::capitals(each), each).second;
        };
        std::string ancestor;
        // Visits each proper ancestor: "fonts/latin/a.ttf" gives "fonts" and "fonts/latin". An
        // ancestor may not be a file, but it may repeat and may vary in case, as many members
        // share a folder.
        for (std::size_t k = 0; k + 1 < member.components.size(); ++k) {
            ancestor += (k ? "/" : "") + member.components[k];
            check(files, ancestor);
            add(folders, ancestor);
        }
        // A folder entry is not checked against `folders`, since it may come after members inside
        // it; only a second entry for the same folder clashes. A file clashes with both files and
        // folders.
        if (member.folder) {
            check(files, path);
            check(explicit_folders, path);
            add(explicit_folders, path);
            add(folders, path);
        } else {
            check(folders, path);
            check(files, path);
            add(files, path);
        }
        // The clash may be an ancestor, so only that much of the path is compared. After a file
        // "Data", the member "Data/x" counts as the same path, while "data/x" differs in letter
        // case.
        if (clash && *clash == path.substr(0, clash->size()))
            refuse("the same path is stored twice");
        if (clash)
            refuse("the path " + *clash + " is stored too, which differs only in letter case");
        m_members.push_back(std::move(member));
    }
}

// The sink receives pieces before the final size and CRC-32 are known, so a caller must not rely
// on the data until this returns. Each view is valid only during its call, because the buffer is
// reused. `member` must come from this archive, as its index selects the entry.
void Archive::read(const Member& member, const Sink& sink) const {
    auto refuse = [&](const std::string& reason) {
        throw Error(display_name(), member.name, reason);
    };
    zip_file_t* file = zip_fopen_index(m_handle->archive, member.index, 0);
    if (!file)
        refuse(std::string("it cannot be read: ") + zip_strerror(m_handle->archive));
    // Closes the member on every way out, including an exception from the sink.
    struct Closer {
        zip_file_t* file;
        ~Closer() { zip_fclose(file); }
    } closer{file};

    std::string piece(k_read_piece, '\0');
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    while (true) {
        zip_int64_t got = zip_fread(file, piece.data(), piece.size());
        if (got < 0) {
            zip_error_t* error = zip_file_get_error(file);
            if (zip_error_code_zip(error) == ZIP_ER_CRC)
                refuse("its CRC-32 does not match");
            refuse(std::string("it cannot be unpacked: ") + zip_error_strerror(error));
        }
        if (got == 0)
            break;
        auto length = static_cast<std::uint64_t>(got);
        // `total` never passes member.size, so the subtraction cannot wrap. With 100,000 bytes
        // declared and 65,536 read, a next piece of 34,465 bytes is refused before the sink sees
        // it.
        if (length > member.size - total)
            refuse("it unpacks to more than the " + std::to_string(member.size) +
                   " bytes it declares");
        total += length;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(got));
        sink(std::string_view(piece.data(), static_cast<std::size_t>(got)));
    }
    if (total != member.size)
        refuse("it unpacks to " + std::to_string(total) + " bytes, not the " +
               std::to_string(member.size) + " it declares");
    if (crc != member.crc)
        refuse("its CRC-32 does not match");
}

} // namespace vuro::zip
