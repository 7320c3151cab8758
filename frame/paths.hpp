// Host paths built into fixed-width items from a folder item and names.
#pragma once

#include "frame/frame.hpp"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vuro::frame {

// The folder without trailing blanks, a "\" when it lacks a final separator (so a value
// such as "D:\APPS" still names the folder), then the names. A path that would have to be
// cut to fit `width`, or that starts from a cut folder, names no file: nullopt. A blank
// folder gives the names alone, relative to the working folder.
std::optional<std::string> join_path(const FolderItem& folder,
                                     std::initializer_list<std::string_view> names,
                                     std::size_t width);

} // namespace vuro::frame
