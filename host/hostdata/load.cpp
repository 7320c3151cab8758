#include "host/hostdata/load.hpp"

#include "host/hostdata/error.hpp"
#include "host/hostdata/record_json.hpp"
#include "host/hostdata/status_text.hpp"
#include "platform/files/file.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vuro::hostdata {

namespace {

constexpr std::string_view k_work_prefix = ".hostdata-";

// Removes the work folders that loads which died left beside the target: named after a
// process that no longer runs. A live load's folder stays.
void remove_dead_work_folders(std::string_view host_folder) {
    std::error_code error;
    const std::filesystem::path folder = files::os_path(host_folder.empty() ? "." : host_folder);
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(k_work_prefix) || !item.is_directory(error))
            continue;
        const std::string pid_text = name.substr(
            k_work_prefix.size(), name.find('-', k_work_prefix.size()) - k_work_prefix.size());
        char* end = nullptr;
        const long pid = std::strtol(pid_text.c_str(), &end, 10);
        if (pid <= 0 || *end != '\0' || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            std::filesystem::remove_all(item.path(), error);
    }
}

// A folder of its own beside the target (same file system, so the new file can be renamed
// into place) that also takes whatever companion files the file handler makes. Its name
// carries this process's id, so that the next load knows it from a live one's.
class WorkFolder {
  public:
    explicit WorkFolder(std::string_view host_path) {
        const std::size_t cut = host_path.find_last_of("\\/");
        const std::string_view folder =
            cut == std::string_view::npos ? "" : host_path.substr(0, cut + 1);
        const std::string_view name = host_path.substr(folder.size());
        remove_dead_work_folders(folder);
        std::random_device random;
        const std::string host_folder = std::string(folder) + std::string(k_work_prefix) +
                                        std::to_string(::getpid()) + "-" + std::to_string(random());
        m_path = files::os_path(host_folder);
        std::error_code failed;
        if (!std::filesystem::create_directory(m_path, failed))
            throw Error("cannot make the folder " + m_path.string() + ": " + failed.message());
        m_host_file = host_folder + "\\" + std::string(name);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& host_file() const { return m_host_file; }

  private:
    std::filesystem::path m_path;
    std::string m_host_file;
};

bool is_blank_line(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Writes every line into `file`, open for output; throws Error at the first bad line.
void write_lines(files::File& file, const records::Layout& layout, std::istream& lines) {
    const bool relative = layout.organisation == records::Organisation::relative;
    std::string line;
    std::size_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (is_blank_line(line))
            continue;
        try {
            Json object;
            refuse_deep_nesting(line);
            try {
                object = Json::parse(line);
            } catch (const Json::parse_error& e) {
                throw Error(std::string("not JSON: ") + e.what());
            }
            const std::string record = record_from_json(layout, object);
            const files::FileStatus status = file.write(record, relative ? number : 0);
            if (!status.successful())
                throw Error(status == files::status::duplicate_key
                                ? "duplicate key (status 22)"
                                : "record refused (status " + status_text(status) + ")");
        } catch (const Error& e) {
            throw e.at_line(number);
        }
    }
    if (lines.bad())
        throw Error("input cannot be read after line " + std::to_string(number));
}

} // namespace

void load(std::string_view host_path, const records::Layout& layout, std::istream& lines) {
    const WorkFolder work(host_path);
    {
        files::File file(work.host_file(), files::FileSpec::of(layout));
        const files::FileStatus opened = file.open(files::OpenMode::output);
        if (!opened.successful())
            throw Error("cannot create " + work.host_file() + " (status " + status_text(opened) +
                        ")");
        write_lines(file, layout, lines);
        const files::FileStatus closed = file.close();
        if (!closed.successful())
            throw Error("cannot close " + work.host_file() + " (status " + status_text(closed) +
                        ")");
    }
    // One rename puts the new file in place: a crash leaves the old file or the whole new one.
    const files::FileStatus placed = files::replace_file(work.host_file(), host_path);
    if (!placed.successful())
        throw Error("cannot replace " + std::string(host_path) + " (status " + status_text(placed) +
                    (placed == files::status::file_locked ? ": open elsewhere)" : ")"));
}

} // namespace vuro::hostdata
