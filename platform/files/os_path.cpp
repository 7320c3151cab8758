/*
 * Turns host paths, which may use backslashes and another letter case, into paths that exist on a
 * case-sensitive file system. os_path() walks the path name by name and asks entry_ignoring_case()
 * only where the exact spelling is absent. plain_file_name() stands apart and checks a single name
 * without touching the disk.
 */
#include "platform/files/file.hpp"
#include "records/letter_case.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sys/stat.h>

namespace vuro::files {

namespace {

// lstat does not follow links, so a link whose target is missing still counts as present.
bool present(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

std::optional<std::string> entry_ignoring_case(const std::filesystem::path& folder,
                                               std::string_view name,
                                               bool (*accept)(const std::filesystem::path&)) {
    std::error_code error;
    std::optional<std::string> best;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        std::string candidate = entry.path().filename().string();
        // Of several matches the smallest in byte order wins, so the choice does not depend on the
        // order in which the folder lists them.
        if (records::same_ignoring_case(candidate, name) && (!accept || accept(entry.path())) &&
            (!best || candidate < *best))
            best = candidate;
    }
    return best;
}

std::filesystem::path os_path(std::string_view host_path) {
    std::string text(host_path);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::string result = !text.empty() && text.front() == '/' ? "/" : "";
    bool found_so_far = true;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.find('/', at), text.size());
        std::string_view name = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (name.empty())
            continue;
        std::string folder = result;
        if (!result.empty() && result.back() != '/')
            result += '/';
        std::string exact = result + std::string(name);
        if (found_so_far && name != "." && name != ".." && !present(exact)) {
            if (std::optional<std::string> other = entry_ignoring_case(folder, name)) {
                result += *other;
                continue;
            }
            // Nothing can exist below a missing name, so the remaining names are added as spelled,
            // without further lookups.
            found_so_far = false;
        }
        result = std::move(exact);
    }
    if (!text.empty() && text.back() == '/' && !result.empty() && result.back() != '/')
        result += '/';
    return result;
}

// Any ".." is refused, even inside a name such as "a..b". The cast keeps bytes from 0x80 up, as in
// UTF-8, from counting as negative and failing the control character test.
bool plain_file_name(std::string_view name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
}

} // namespace vuro::files
