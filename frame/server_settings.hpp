// The workstation settings: values of the host's section "SERVER INFO" of the current user,
// and the folders made from them. A missing key or value, or one longer than the 100-byte
// read buffer, reads as empty.
#pragma once

#include "frame/frame.hpp"

#include <string_view>

namespace vuro::frame {

inline constexpr std::string_view k_server_info_key{
    "Software\\VB and VBA Program Settings\\VURO\\SERVER INFO"};
inline constexpr std::string_view k_default_install_folder{"\\VURO2000\\"};
inline constexpr std::size_t k_setting_capacity = 100;

// The read of one value of the section into a 100-byte area cleared to zeros.
RegistryRead query_server_setting(const settings::Store& store, std::string_view value_name);

// The value read as a folder item of `width` characters exactly as stored: its first
// (data size - 1) characters, at most `width` (more marks the item cut); blanks when the
// value holds no more than its NUL.
FolderItem folder_as_stored(const RegistryRead& read, std::size_t width);
// As stored, then "\VURO2000\" for a blank value, else a "\" after the last non-blank
// character (position 1 is never looked at) unless that is a separator or the item's last.
FolderItem folder_with_default(const RegistryRead& read, std::size_t width);

// Reads the value that frame.registry.value_name names into frame.registry.
void read_server_setting(Frame& frame);
// install_folder := "Install" with the default and the final "\", in its 99 characters.
void get_install_path(Frame& frame);
// data_path := "Path" by the same rule.
void get_data_path(Frame& frame);
// install_folder := "Install" as stored.
void read_install_folder_as_stored(Frame& frame);
// The bank set-up's settings at start: signature_setup_on from "DIGSIGN" (its first
// character "T"), then "WinVer" (read, not used), then "Install" as stored.
void read_workstation_settings(Frame& frame);

} // namespace vuro::frame
