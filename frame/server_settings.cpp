/*
 * Turns workstation settings into blank-padded folder items and a flag. Each read passes through
 * frame.registry, which is replaced as a whole, so a result must be taken from it before the next
 * read.
 */
#include "frame/server_settings.hpp"

#include <algorithm>

namespace vuro::frame {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

RegistryRead query_server_setting(const settings::Store& store, std::string_view value_name) {
    RegistryRead read;
    read.value_name = std::string(value_name);
    settings::Query query = store.query(settings::Hive::current_user, k_server_info_key, value_name,
                                        k_setting_capacity);
    std::copy_n(query.data.begin(), std::min(query.data.size(), read.data.size()),
                read.data.begin());
    read.data_size = query.size;
    return read;
}

FolderItem folder_as_stored(const RegistryRead& read, std::size_t width) {
    FolderItem folder{std::string(width, ' ')};
    // Only the last three decimal digits of the size count: 1005 acts as 5, and 1000 acts as 0 and
    // leaves the item blank.
    std::size_t size = read.data_size % 1000;
    if (size > 1) {
        // The size includes the closing NUL, so "C:\X" with size 5 gives 4 characters. The minimum
        // keeps the view inside the buffer.
        std::string_view value(read.data.data(), std::min(size - 1, read.data.size()));
        folder.text = fixed_text(value, width);
        folder.cut = value.size() > width;
    }
    return folder;
}

FolderItem folder_with_default(const RegistryRead& read, std::size_t width) {
    FolderItem folder = folder_as_stored(read, width);
    if (folder.value().empty()) {
        folder.text = fixed_text(k_default_install_folder, width);
        return folder;
    }
    std::size_t last = folder.text.find_last_not_of(' ');
    // For "C:\DATA" last is 6, so the "\" goes to index 7. A value that fills the item has no room
    // and stays as it is.
    if (last >= 1 && last + 1 < width && !is_separator(folder.text[last]))
        folder.text[last + 1] = '\\';
    return folder;
}

void read_server_setting(Frame& frame) {
    // The query builds a complete new result before the assignment, so the name passed in stays
    // valid while it is being used.
    frame.registry = query_server_setting(frame.platform.settings, frame.registry.value_name);
}

namespace {

void read_named_setting(Frame& frame, std::string_view value_name) {
    frame.registry.value_name = std::string(value_name);
    read_server_setting(frame);
}

} // namespace

void get_install_path(Frame& frame) {
    read_named_setting(frame, "Install");
    frame.install_folder = folder_with_default(frame.registry, k_install_folder_width);
}

void get_data_path(Frame& frame) {
    read_named_setting(frame, "Path");
    frame.data_path = folder_with_default(frame.registry, k_folder_width);
}

void read_install_folder_as_stored(Frame& frame) {
    read_named_setting(frame, "Install");
    frame.install_folder = folder_as_stored(frame.registry, k_install_folder_width);
}

void read_workstation_settings(Frame& frame) {
    read_named_setting(frame, "DIGSIGN");
    // The area starts as zeros, so a missing value gives false.
    frame.signature_setup_on = frame.registry.data[0] == 'T';
    read_named_setting(frame, "WinVer");
    read_install_folder_as_stored(frame);
}

} // namespace vuro::frame
