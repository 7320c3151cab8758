#include "installer/start_state.hpp"

#include "installer/addon_files.hpp"
#include "platform/fonts/fonts.hpp"
#include "platform/ui/text.hpp"
#include "platform/zip/journal.hpp"
#include "records/letter_case.hpp"
#include "records/utf8.hpp"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vuro::installer {

std::filesystem::path installer_folder_of(std::string_view program_path) {
    std::filesystem::path folder;
    // Without a "/" the program was found through PATH and its name tells no folder, so the
    // running executable's own link is read instead.
    if (program_path.find('/') != std::string_view::npos) {
        folder = std::filesystem::absolute(std::filesystem::path(program_path)).parent_path();
    } else {
        std::error_code error;
        folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    }
    std::string text = folder.lexically_normal().string();
    // "/mnt/addon/setup" gives "/mnt/addon" and needs the "/"; "./setup" started in "/mnt/addon"
    // already normalises to "/mnt/addon/".
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

std::string caption_line(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // With no line end the whole text is kept.
    bytes = bytes.substr(0, bytes.find_first_of("\r\n"));
    // A lone byte E9 is not valid UTF-8, so it is read as Windows-1252 and becomes "é".
    return records::is_utf8(bytes) ? std::string(bytes) : ui::utf8_from_1252(bytes);
}

std::vector<std::string> undo_abandoned_installs(const ServerInfo& folders,
                                                 const settings::Store& store) {
    std::vector<std::filesystem::path> targets;
    for (const std::string* setting : {&folders.install_path, &folders.server_path})
        if (names_absolute_folder(*setting))
            targets.emplace_back(folder_from_setting(*setting));
    try {
        std::optional<std::string> fonts = read_fonts_folder(store);
        if (!fonts)
            targets.push_back(fonts::user_font_folder());
        else if (names_absolute_folder(*fonts))
            targets.emplace_back(folder_from_setting(*fonts));
    } catch (const std::exception&) {
        // A fonts folder that is not a text: no install can have used it.
    }
    return zip::recover_abandoned(targets);
}

StartState read_start_state(const std::filesystem::path& installer_folder, settings::Store& store) {
    StartState state;
    state.installer_folder = installer_folder;
    state.folders = read_server_info(store);
    if (!state.folders.problem.empty())
        state.problems.push_back(state.folders.problem);
    std::vector<std::string> not_undone = undo_abandoned_installs(state.folders, store);
    if (!not_undone.empty()) {
        std::string list;
        for (const std::string& path : not_undone)
            list += (list.empty() ? "" : ", ") + path;
        state.problems.push_back(
            "An install that was cut short could not be undone in full: " + list + ".");
    }

    state.title = k_default_title;
    if (auto caption = find_beside(installer_folder, "CAPTION.TXT")) {
        std::ifstream in(*caption, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in && !in.bad())
            state.title = caption_line(bytes);
        else
            state.problems.push_back("The file " + caption->string() + " cannot be read.");
    }

    state.banner = find_beside(installer_folder, "CustInst.JPG");
    if (!state.banner && !state.folders.install_path.empty())
        state.banner = find_beside(
            std::filesystem::path(folder_from_setting(state.folders.install_path)) / "Custom",
            "CustInst.JPG");

    state.welcome = "Welcome to the VURO Custom Program Installer. Please click the INSTALL "
                    "FILES button to install:\n" +
                    state.title + ".";
    state.needs_acceptance = records::capitals(state.title).find("SIGNATURE") != std::string::npos;
    return state;
}

} // namespace vuro::installer
