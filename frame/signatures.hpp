// The signature helpers: the signature folder "MSIGNED\" under the installation folder
// holds the signature list ACTLIST.DAT and the signature images.
#pragma once

#include "frame/frame.hpp"
#include "platform/runtime/file_exist.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vuro::frame {

inline constexpr std::string_view k_signature_folder{"MSIGNED\\"};
inline constexpr std::string_view k_signature_list{"ACTLIST.DAT"};
inline constexpr std::size_t k_signature_image_name_width = 20;
// The two paths hold the installation folder, a separator and the names after it.
inline constexpr std::size_t k_signature_file_name_width =
    k_install_folder_width + 1 + k_signature_folder.size() + k_signature_image_name_width;
inline constexpr std::size_t k_signature_list_name_width =
    k_install_folder_width + 1 + k_signature_folder.size() + k_signature_list.size();
inline constexpr std::size_t k_signature_list_record_length = 80;

// Checks the image file `image_name` (its first 20 characters) in the signature folder under
// install_folder; leaves the check's result in return_code. A cut installation folder finds
// no image. The caller takes a size of 0 as "no usable image".
runtime::FileDetails check_signature_file(Frame& frame, std::string_view image_name);
// The host path that check_signature_file checks; none when it cannot be built.
std::optional<std::string> signature_file_path(const Frame& frame, std::string_view image_name);

// Reads the first line of the signature list under install_folder. False (signatures must
// be turned off) when the list does not open, is empty or its first line is blank, or the
// installation folder is cut.
bool read_signature_account_list(Frame& frame);

} // namespace vuro::frame
