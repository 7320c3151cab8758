/*
 * Carries out one install as a chain of steps on a single Run object. The checks fill the lists of
 * archives and destinations, stage() turns them into indexes of files in m_staging, and place()
 * commits those indexes, so the steps must keep their order. An exception from one of them is
 * caught in run(), which rolls the staging back and puts the reason into the outcome. The steps
 * after place() collect failures in m_left_out instead, which becomes the second line of a
 * successful outcome.
 */
#include "installer/install_action.hpp"

#include "installer/addon_files.hpp"
#include "installer/font_table.hpp"
#include "installer/setup_settings.hpp"
#include "platform/fonts/fonts.hpp"
#include "platform/zip/archive.hpp"
#include "platform/zip/unpack.hpp"
#include "records/letter_case.hpp"

#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>

namespace vuro::installer {

namespace {

constexpr std::size_t k_none = static_cast<std::size_t>(-1);

// The two folders are one when they name the same existing folder, else when their texts agree.
bool same_folder(const std::string& a, const std::string& b) {
    // The error code keeps equivalent() from throwing when a folder is missing; it then gives
    // false and the texts decide. "/srv/a/../vuro/" and "/srv/vuro/" agree that way, as
    // lexically_normal() resolves ".." without looking at the disk.
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return std::filesystem::path(a).lexically_normal() ==
           std::filesystem::path(b).lexically_normal();
}

std::string copy_name(int n) {
    return "Custom" + std::to_string(n) + ".zip";
}

// The path is captured by value because the producer outlives this call. The file is opened when
// the producer runs, so the source must still be there then.
zip::Producer copy_of(const std::filesystem::path& source) {
    return [source](const std::function<void(std::string_view)>& write) {
        std::ifstream in(source, std::ios::binary);
        if (!in)
            throw std::runtime_error(source.string() + ": cannot be read");
        std::string piece(zip::k_read_piece, '\0');
        while (in) {
            // A read that reaches the end sets eof and fail together, so gcount() and not the
            // stream's state tells what to write. A file of two and a half pieces gives three
            // writes, the last of half a piece; one of exactly two pieces ends with a read of 0
            // bytes and no write.
            in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            if (in.gcount() > 0)
                write(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
        }
        // The loop also ends on a read error; without this test a cut-off copy would pass for a
        // whole one.
        if (!in.eof())
            throw std::runtime_error(source.string() + ": cannot be read");
    };
}

// Goes by the name alone, so a copy just placed matches as well as one from an earlier install.
// Numbers start at 1: "Custom0.zip" does not match.
bool is_old_copy(std::string_view name) {
    for (int n = 1; n <= k_program_archives; ++n)
        if (records::same_ignoring_case(name, copy_name(n)))
            return true;
    return false;
}

// The nearest folder of `path` (or itself) that exists: where its free space is measured.
std::filesystem::path existing_part(std::filesystem::path path) {
    // A relative path could run out of parents before an existing folder is found; an absolute one
    // ends at the root. With only "/srv" there, "/srv/vuro/new/" goes to "/srv/vuro/new",
    // "/srv/vuro" and then "/srv".
    path = std::filesystem::absolute(path);
    struct stat info;
    while (::stat(path.c_str(), &info) != 0 && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

struct ProgramArchive {
    // Kept apart from the position in m_programs, because a missing archive leaves a gap: with
    // only the second one there, it is entry 0 and its copy is still "Custom2.zip".
    int number;
    zip::Archive archive;
    std::uint64_t file_size;
};

struct DestinationPlan {
    std::string folder; // with its separator
    std::size_t staging = k_none;
    struct Staged {
        // Points into m_programs, which must therefore not grow or shrink once stage() has begun.
        const ProgramArchive* program;
        std::vector<zip::StagedMember> members;
        std::size_t copy;
    };
    std::vector<Staged> archives;
};

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : std::string(between)) + part;
    return out;
}

// Good for one install: the lists are appended to and not cleared between runs. Inputs and
// services are held by reference, so both must outlive the object.
class Run {
  public:
    Run(const InstallInputs& inputs, const InstallServices& services)
        : m_inputs(inputs), m_services(services), m_staging(services.before_change) {}

    InstallOutcome run();

  private:
    void check_archives();
    void check_space();
    void check_settings();
    void stage();
    void place();
    void commit(const std::vector<zip::StagedMember>& members);
    void finish_fonts();
    void register_controls();

    const InstallInputs& m_inputs;
    const InstallServices& m_services;
    std::vector<ProgramArchive> m_programs;
    std::optional<zip::Archive> m_fonts;
    std::optional<zip::Archive> m_controls;
    std::vector<DestinationPlan> m_destinations;
    std::filesystem::path m_fonts_folder;
    std::size_t m_fonts_staging = k_none;
    std::vector<zip::StagedMember> m_font_members;
    std::vector<settings::Setting> m_font_settings;
    std::vector<zip::StagedMember> m_control_members;
    zip::Staging m_staging;
    std::vector<std::string> m_left_out; // for the success box
};

void Run::check_archives() {
    AddonFiles files = find_addon_files(m_inputs.installer_folder);
    for (int n = 1; n <= k_program_archives; ++n)
        if (const auto& path = files.programs[static_cast<std::size_t>(n - 1)])
            m_programs.push_back({n, zip::Archive(*path), std::filesystem::file_size(*path)});
    if (files.fonts)
        m_fonts.emplace(*files.fonts);
    if (files.controls)
        m_controls.emplace(*files.controls);

    std::string install = folder_from_setting(m_inputs.install_path);
    std::string server = folder_from_setting(m_inputs.server_path);
    if (!install.empty())
        m_destinations.push_back({install, k_none, {}});
    // One folder given twice must be one destination, or the same targets would be staged and
    // replaced twice.
    if (!server.empty() && (install.empty() || !same_folder(install, server)))
        m_destinations.push_back({server, k_none, {}});
    // The later steps take m_destinations.front() as the controls' folder. Without an install path
    // that would be the server folder, so the archive is dropped here.
    if (m_controls && install.empty()) {
        m_left_out.push_back("controls.zip was not installed: there is no install path.");
        m_controls.reset();
    }
    if (m_fonts) {
        std::optional<std::string> setting = read_fonts_folder(*m_services.store);
        if (setting && !names_absolute_folder(*setting))
            throw std::runtime_error("The fonts folder \"" + *setting +
                                     "\" of the settings is not an absolute folder.");
        // A missing or empty setting falls back to the user's font folder.
        m_fonts_folder = setting ? std::filesystem::path(folder_from_setting(*setting))
                                 : fonts::user_font_folder();
    }
}

// Adds up the unpacked files and the kept archive for each destination. An archive of 10 MB that
// unpacks to 30 MB needs 40 MB in one folder, and 80 MB when the install and server folders share
// a file system. Files to be replaced are not subtracted, since they are kept beside the new ones
// meanwhile.
void Run::check_space() {
    std::map<std::filesystem::path, std::uint64_t> needed; // by the folder where space is measured
    auto need = [&](const std::filesystem::path& folder, std::uint64_t bytes) {
        needed[existing_part(folder)] += bytes;
    };
    for (const DestinationPlan& destination : m_destinations)
        for (const ProgramArchive& program : m_programs)
            need(destination.folder, program.archive.unpacked_size() + program.file_size);
    if (m_fonts)
        need(m_fonts_folder, m_fonts->unpacked_size());
    if (m_controls)
        need(m_destinations.front().folder, m_controls->unpacked_size());

    // Folders of one file system share its space.
    std::map<dev_t, std::pair<std::filesystem::path, std::uint64_t>> by_device;
    for (const auto& [folder, bytes] : needed) {
        struct stat info;
        dev_t device = ::stat(folder.c_str(), &info) == 0 ? info.st_dev : 0;
        auto& entry = by_device[device];
        if (entry.first.empty())
            entry.first = folder;
        entry.second += bytes;
    }
    for (const auto& [device, entry] : by_device) {
        std::uint64_t free = m_services.free_space(entry.first);
        // A need equal to the free space passes.
        if (entry.second > free)
            throw std::runtime_error("There is too little free space for " + entry.first.string() +
                                     ": " + std::to_string(entry.second) + " bytes are needed, " +
                                     std::to_string(free) + " are free.");
    }
}

void Run::check_settings() {
    // Program archives alone lead to no write in the settings, so a store that cannot be written
    // does not stop them.
    if (!m_fonts && !m_controls)
        return;
    try {
        m_services.store->check_writable(settings::Hive::local_machine);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("The settings store cannot be written: ") +
                                 error.what());
    }
}

void Run::stage() {
    for (DestinationPlan& destination : m_destinations) {
        destination.staging = m_staging.destination(destination.folder);
        m_staging.make_folder(destination.staging, {"Custom"});
        for (const ProgramArchive& program : m_programs) {
            auto members = zip::stage_archive(program.archive, m_staging, destination.staging);
            std::size_t copy =
                m_staging.stage_file(destination.staging, {"Custom", copy_name(program.number)},
                                     false, copy_of(program.archive.path()));
            // The indexes are kept in the order in which place() commits them: archives by rising
            // number, the members of each before its copy.
            destination.archives.push_back({&program, std::move(members), copy});
        }
    }
    if (m_fonts) {
        m_fonts_staging = m_staging.destination(m_fonts_folder);
        m_font_members = zip::stage_archive(*m_fonts, m_staging, m_fonts_staging);
        // A font that is not in the table is still placed but gets no entry in the lists. A known
        // one such as BAR39.TTF adds two settings, one for each list. The last component is the
        // file name without its folders.
        for (const zip::StagedMember& member : m_font_members)
            if (auto font = known_font(member.member->components.back()))
                for (settings::Setting& setting : font_list_settings(font->value, font->data))
                    m_font_settings.push_back(std::move(setting));
    }
    if (m_controls) // into the install folder, the first destination
        m_control_members =
            zip::stage_archive(*m_controls, m_staging, m_destinations.front().staging);
}

void Run::commit(const std::vector<zip::StagedMember>& members) {
    for (const zip::StagedMember& member : members)
        m_staging.commit(member.file);
}

void Run::place() {
    for (const DestinationPlan& destination : m_destinations) {
        for (const DestinationPlan::Staged& staged : destination.archives) {
            commit(staged.members);
            m_staging.commit(staged.copy);
        }
    }
    commit(m_font_members);
    commit(m_control_members);
    // The files stand before the fonts lists name them; a failure of the lists' write undoes
    // the files all the same.
    m_staging.stand();
    if (!m_font_settings.empty()) {
        // The write of the lists does not go through the staging, so the hook is asked here. Its
        // answer is an error number: 0 lets the write go on, another value is thrown and takes the
        // same way as a failed write.
        const int refused =
            m_services.before_change ? m_services.before_change(zip::Change::replace) : 0;
        try {
            if (refused != 0)
                throw std::system_error(refused, std::generic_category());
            m_services.store->write(settings::Hive::local_machine, m_font_settings);
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("The fonts lists cannot be written: ") +
                                     error.what());
        }
    }
    // Must stay behind the write of the lists: a failure there reaches roll_back() in run() before
    // the staging is finished.
    m_staging.finish();
}

// The install stands from here on; what fails now is named in the box.
void Run::finish_fonts() {
    std::filesystem::path folder = m_staging.destination_path(m_fonts_staging);
    try {
        fonts::rebuild_cache(folder);
    } catch (const std::exception& error) {
        m_left_out.push_back(std::string("fontconfig's cache was not rebuilt: ") + error.what() +
                             ".");
    }
    std::vector<std::string> unreadable;
    // Members not named like fonts are skipped, so a text file packed with them is not reported.
    // The test reads the files at their targets and so needs place() to be done.
    for (const zip::StagedMember& member : m_font_members)
        if (looks_like_font(member.member->components.back()) &&
            !fonts::is_font(m_staging.target_path(member.file)))
            unreadable.push_back(member.member->name);
    if (!unreadable.empty())
        m_left_out.push_back("fontconfig cannot read these fonts: " + joined(unreadable, ", ") +
                             ".");
    if (!fonts::is_font_folder(folder))
        m_left_out.push_back("The fonts folder " + folder.string() +
                             " is not one that fontconfig reads.");
}

void Run::register_controls() {
    std::filesystem::path install = m_staging.destination_path(m_destinations.front().staging);
    for (const zip::StagedMember& member : m_control_members) {
        // The try stands inside the loop so that one control that cannot be registered does not
        // keep the rest from being tried.
        try {
            m_services.registrar->register_control(install, m_staging.target_path(member.file));
        } catch (const std::exception& error) {
            m_left_out.push_back(std::string(error.what()) + ".");
        }
    }
}

InstallOutcome Run::run() {
    std::string title = m_inputs.program_title;
    InstallOutcome outcome;
    if (m_inputs.install_path.empty() && m_inputs.server_path.empty()) {
        outcome.end = InstallEnd::no_install_path;
        outcome.line_1 = std::string(k_no_install_path_message);
        return outcome;
    }
    // A folder that is not absolute would be found beside wherever setup was started.
    for (const auto& [name, value] :
         {std::pair{"Install", &m_inputs.install_path}, std::pair{"Path", &m_inputs.server_path}}) {
        if (!value->empty() && !names_absolute_folder(*value)) {
            outcome.end = InstallEnd::no_install_path;
            outcome.line_1 = std::string(k_no_install_path_message);
            outcome.line_2 = "The setting \"" + std::string(name) + "\" is \"" + *value +
                             "\", which is not an absolute folder. Nothing was changed.";
            return outcome;
        }
    }
    // Rolls back before it builds the text, which depends on what could not be put back. The
    // reason gets a full stop when it lacks one: "disk full" becomes "disk full. Nothing was
    // changed."
    auto failed = [&](const std::string& reason) {
        std::vector<std::string> left = m_staging.roll_back();
        outcome.end = InstallEnd::failed;
        outcome.line_1 = "The files for the custom program " + title + " could not be installed.";
        outcome.line_2 =
            reason + (reason.ends_with('.') ? " " : ". ") +
            (left.empty()
                 ? "Nothing was changed."
                 : "These could not be put back as they were: " + joined(left, ", ") + ".");
        return outcome;
    };
    try {
        check_archives();
        check_space();
        check_settings();
        stage();
        place();
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    // Comes after the try block, so a failed install returns before an old copy is removed.
    for (const DestinationPlan& destination : m_destinations)
        for (const std::string& copy :
             m_staging.remove_files(destination.staging, {"Custom"}, is_old_copy))
            m_left_out.push_back("The old copy " + copy + " could not be removed.");
    if (m_fonts)
        finish_fonts();
    if (m_controls)
        register_controls();
    outcome.end = InstallEnd::installed;
    outcome.line_1 = "The files for the custom program " + title + " have been installed.";
    outcome.line_2 = joined(m_left_out, " ");
    return outcome;
}

} // namespace

std::uint64_t free_space_of(const std::filesystem::path& folder) {
    struct statvfs info;
    // A file system that cannot be asked counts as having room, so check_space() does not stop the
    // install for it.
    if (::statvfs(folder.c_str(), &info) != 0)
        return UINT64_MAX;
    // Blocks are counted in units of f_frsize: 1000 free blocks of 4096 bytes give 4096000. The
    // cast comes first so that the product is worked out in 64 bits.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

InstallOutcome install_addon(const InstallInputs& inputs, const InstallServices& services) {
    return Run(inputs, services).run();
}

} // namespace vuro::installer
