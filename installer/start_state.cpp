#include "installer/start_state.hpp"

#include "installer/addon_files.hpp"
#include "installer/letter_case.hpp"
#include "records/utf8.hpp"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vuro::installer {

namespace {

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Windows-1252's characters for 0x80 to 0x9F (0 where it has none: shown as U+FFFD).
constexpr char16_t k_cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string from_windows_1252(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        if (byte >= 0x80 && byte < 0xA0)
            code = k_cp1252_high[byte - 0x80] ? k_cp1252_high[byte - 0x80] : 0xFFFD;
        append_utf8(out, code);
    }
    return out;
}

} // namespace

std::filesystem::path installer_folder_of(std::string_view program_path) {
    std::filesystem::path folder;
    if (program_path.find('/') != std::string_view::npos) {
        folder = std::filesystem::absolute(std::filesystem::path(program_path)).parent_path();
    } else {
        std::error_code error;
        folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    }
    std::string text = folder.lexically_normal().string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

std::string caption_line(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    bytes = bytes.substr(0, bytes.find_first_of("\r\n"));
    return records::is_utf8(bytes) ? std::string(bytes) : from_windows_1252(bytes);
}

StartState read_start_state(const std::filesystem::path& installer_folder, settings::Store& store) {
    StartState state;
    state.installer_folder = installer_folder;
    state.folders = read_server_info(store);
    if (!state.folders.problem.empty())
        state.problems.push_back(state.folders.problem);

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
    state.needs_acceptance = capitals(state.title).find("SIGNATURE") != std::string::npos;
    return state;
}

} // namespace vuro::installer
