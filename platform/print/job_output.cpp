/*
 * Puts finished PDF documents on disk under names that never replace an existing file, and hands
 * saved files to a print queue through lp. save_as and save_new_file both go through save_linked,
 * differing only in the names they let it try. It writes a temporary file in the target folder,
 * syncs it, links it to its final name and syncs the folder, and that order is what keeps a
 * half-written file from showing under a final name. whole_pdf_identifier goes the other way: it
 * tells from a file's last bytes and its cross-reference table whether the file is complete.
 */
#include "platform/print/job_output.hpp"

#include "platform/posix/process_files.hpp"
#include "platform/runtime/spawn.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/random.h>
#include <unistd.h>

namespace vuro::print {

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
    throw OutputError(what + ": " + std::strerror(error));
}

// fsync works on the file, not on the descriptor that wrote it, so a read-only open is enough to
// flush what doc.save wrote. The flags let the same function sync a folder.
void sync_path(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open " + path.string(), errno);
    const int result = ::fsync(fd);
    // Kept before the close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result != 0)
        fail("cannot write " + path.string(), error);
}

constexpr std::string_view k_temporary_prefix = ".print-";

// A temporary file of this process beside the final names (".print-PID-N"), readable and
// writable by its owner only (pages carry account numbers and signatures); removed again on
// every way out. Those that killed processes left in the folder go first.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& folder) {
        remove_abandoned_temporaries(folder);
        for (unsigned n = 0;; ++n) {
            m_path = folder / (std::string(k_temporary_prefix) + std::to_string(::getpid()) + "-" +
                               std::to_string(n));
            // O_EXCL makes the call fail on an existing name, so a file already there is never
            // opened or truncated; the loop then tries the next number. The descriptor is closed
            // at once because doc.save gets only the path.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            // Errors other than a taken name would come back for every number, so they end the
            // loop.
            if (errno != EEXIST)
                fail("cannot create a file in " + folder.string(), errno);
        }
    }
    // After a successful link the file has two names; this removes only the temporary one, and the
    // contents stay under the final name.
    ~TemporaryFile() { ::unlink(m_path.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

} // namespace

std::filesystem::path lp_program() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        // For "/usr/bin:/bin" the first pass takes 8 characters and drops 9, the colon included.
        // The second finds no colon, takes all 4 and leaves nothing, which ends the loop.
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string_view folder = folders.substr(0, colon);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / "lp";
        std::error_code error;
        // The file type is tested as well because access with X_OK also succeeds for a folder that
        // may be searched.
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return {};
}

// Each run of other characters becomes one hyphen, and none stays at either end: "A/P Checks"
// gives "A-P-Checks" before the time is added. No slash or dot gets through, so the stem cannot
// name another folder.
std::string output_stem(std::string_view job_text) {
    std::string stem;
    for (char c : job_text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            stem += c;
        else if (!stem.empty() && stem.back() != '-')
            stem += '-';
    }
    while (!stem.empty() && stem.back() == '-')
        stem.pop_back();
    if (stem.empty())
        stem = "print";
    // The time counts whole seconds, so two jobs with the same text can get the same stem; the
    // number that save_new_file adds keeps their files apart.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
    return stem + stamp;
}

void make_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw OutputError("cannot create " + folder.string() + ": " + error.message());
}

namespace {

// Writes the document into a synced temporary file in `folder` and links it under the first
// free name that `name_for` gives for the tries 1, 2, ... (nullopt: no more names), so that
// the file appears whole and never replaces another. Returns the name. Throws OutputError.
std::filesystem::path
save_linked(PdfDocument& doc, const std::filesystem::path& folder,
            const std::function<std::optional<std::filesystem::path>(unsigned)>& name_for) {
    make_folder(folder);
    // Made in the target folder itself because a hard link cannot cross file systems.
    TemporaryFile temporary(folder);
    try {
        doc.save(temporary.path());
    } catch (const PdfError& e) {
        throw OutputError(e.what());
    }
    // Must come before the link; otherwise a crash could leave the final name on a file whose
    // contents never reached the disk.
    sync_path(temporary.path(), O_RDONLY);
    for (unsigned n = 1;; ++n) {
        const std::optional<std::filesystem::path> target = name_for(n);
        if (!target)
            throw NameTaken("cannot write " + folder.string() + ": the name is taken");
        // link fails with EEXIST where rename would replace the file, so testing the name and
        // taking it are one step.
        if (::link(temporary.path().c_str(), target->c_str()) == 0) {
            // Makes the new name itself last through a crash; syncing the file covers only its
            // contents.
            sync_path(folder, O_RDONLY | O_DIRECTORY);
            return *target;
        }
        if (errno != EEXIST)
            fail("cannot write " + target->string(), errno);
    }
}

std::filesystem::path numbered(const std::filesystem::path& folder, std::string_view stem,
                               unsigned n) {
    return folder / (std::string(stem) + "-" + std::to_string(n) + ".pdf");
}

} // namespace

// Reserves nothing: another process may take the name before it is used, which save_as then
// reports as NameTaken.
std::filesystem::path free_file_name(const std::filesystem::path& folder, std::string_view stem) {
    for (unsigned n = 1;; ++n) {
        std::filesystem::path name = numbered(folder, stem, n);
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error)
            return name;
    }
}

void save_as(PdfDocument& doc, const std::filesystem::path& target) {
    save_linked(doc, target.parent_path(), [&](unsigned n) -> std::optional<std::filesystem::path> {
        // The second try means that the target was taken, so no further name is offered.
        if (n > 1)
            return std::nullopt;
        return target;
    });
}

std::filesystem::path save_new_file(PdfDocument& doc, const std::filesystem::path& folder,
                                    std::string_view stem) {
    return save_linked(doc, folder, [&](unsigned n) -> std::optional<std::filesystem::path> {
        return numbered(folder, stem, n);
    });
}

void remove_abandoned_temporaries(const std::filesystem::path& folder) {
    posix::remove_files_of_dead_processes(folder, k_temporary_prefix);
}

// 16 random bytes become 32 uppercase digits, the size of PART_IDENTIFIER; a byte 0x3F gives "3F".
std::string new_document_identifier() {
    std::array<unsigned char, 16> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        fail("cannot make a document identifier", errno);
    static constexpr char k_digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += k_digits[byte >> 4];
        text += k_digits[byte & 0xF];
    }
    return text;
}

std::optional<std::string> whole_pdf_identifier(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The trailer, startxref and %%EOF that save writes take a few hundred bytes.
    constexpr std::uintmax_t k_tail = 1024;
    if (!in || error || size < 16)
        return std::nullopt;
    // A file of 5,000 bytes is read from 3,976 on, one of 600 bytes from its start. Positions
    // found in the tail need tail_at added to become file offsets.
    const std::uintmax_t tail_at = size - std::min(size, k_tail);
    std::string tail(size - tail_at, '\0');
    if (!in.seekg(static_cast<std::streamoff>(tail_at)) ||
        !in.read(tail.data(), static_cast<std::streamsize>(tail.size())))
        return std::nullopt;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
        tail.pop_back();
    const std::size_t trailer = tail.rfind("trailer");
    const std::size_t startxref = tail.rfind("startxref");
    if (!tail.ends_with("%%EOF") || trailer == std::string::npos ||
        startxref == std::string::npos || startxref < trailer)
        return std::nullopt;
    // The cross-reference table: "xref", "0 N", N entries of 20 bytes, then the trailer.
    const std::optional<std::uintmax_t> xref_at = [&]() -> std::optional<std::uintmax_t> {
        std::istringstream number(tail.substr(startxref + 9));
        std::uintmax_t at = 0;
        return number >> at ? std::optional(at) : std::nullopt;
    }();
    std::string head(64, '\0');
    if (!xref_at || *xref_at >= tail_at + trailer ||
        !in.seekg(static_cast<std::streamoff>(*xref_at)) ||
        !in.read(head.data(), static_cast<std::streamsize>(head.size())))
        return std::nullopt;
    std::istringstream section(head);
    std::string word;
    std::uintmax_t first = 1, count = 0;
    if (!(section >> word >> first >> count) || word != "xref" || first != 0)
        return std::nullopt;
    section.get(); // the line's end
    const auto entries_at = static_cast<std::uintmax_t>(section.tellg());
    // The table must end exactly where the trailer begins. With xref at 4,000 and the head "xref",
    // "0 6", the entries start 9 bytes in and take 120, so the trailer must stand at 4,129.
    if (*xref_at + entries_at + 20 * count != tail_at + trailer)
        return std::nullopt;
    // "/ID [<hex><hex>]": the first string is the identifier.
    const std::size_t id = tail.find("/ID", trailer);
    // A search that starts from npos gives npos again, so the three finds can run on and be tested
    // together.
    const std::size_t open = tail.find('<', id);
    const std::size_t close = tail.find('>', open);
    if (id == std::string::npos || open == std::string::npos || close == std::string::npos ||
        close > startxref)
        return std::nullopt;
    std::string identifier = tail.substr(open + 1, close - open - 1);
    // Uppercase, to compare equal with what new_document_identifier makes.
    for (char& c : identifier)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return identifier;
}

void hand_to_queue(std::string_view queue, const std::filesystem::path& file) {
    const std::filesystem::path lp = lp_program();
    if (lp.empty())
        throw OutputError("lp is not on PATH; " + file.string() + " was not printed");
    // The "--" ends lp's options, so a file name that starts with a hyphen is not read as one.
    runtime::Spawned child = runtime::spawn(lp, {"-d", std::string(queue), "--", file.string()});
    if (child.error != 0)
        fail("cannot start " + lp.string(), child.error);
    const int status = runtime::wait_for(child.pid);
    if (status != 0)
        throw OutputError("lp ended with status " + std::to_string(status) + "; " + file.string() +
                          " was not printed");
}

} // namespace vuro::print
