// Host programs called by path with the installation folder in front and the host
// parameter block as their one parameter. Each call starts the program afresh.
#pragma once

#include "frame/frame.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vuro::frame {

inline constexpr std::string_view k_common_data_program{"SYOBJ\\CMDATA"};
inline constexpr std::string_view k_check_register_program{"APOBJ\\ACKREG"};
inline constexpr std::string_view k_bank_list_program{"SYOBJ\\PRTBNK"};
// The installation folder, a separator and a program name of the host's 12 characters.
inline constexpr std::size_t k_host_call_name_width = k_install_folder_width + 1 + 12;

// Reads the installation folder (get_install_path), calls the program that the folder and
// `program` name with the block, and leaves its result in return_code. A path that does not
// fit its item names no program: the result is runtime::k_program_not_found.
void call_host_program(Frame& frame, std::string_view program);
// The path of `program` under install_folder as call_host_program names it; none when it does
// not fit its item.
std::optional<std::string> host_program_path(const Frame& frame, std::string_view program);

} // namespace vuro::frame
