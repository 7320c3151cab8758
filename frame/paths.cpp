/*
 * Builds the path at full length and only then measures it, so a long one is refused, not cut.
 */
#include "frame/paths.hpp"

namespace vuro::frame {

std::optional<std::string> join_path(const FolderItem& folder,
                                     std::initializer_list<std::string_view> names,
                                     std::size_t width) {
    if (folder.cut)
        return std::nullopt;
    std::string path(folder.value());
    // A blank folder gets no separator, which would point at the root.
    if (!path.empty() && !path.ends_with('\\') && !path.ends_with('/'))
        path += '\\';
    for (std::string_view name : names)
        path += name;
    if (path.size() > width)
        return std::nullopt;
    return path;
}

} // namespace vuro::frame
