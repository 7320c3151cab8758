// The rules for a member's stored name: "/" and "\" both separate folders, a final separator
// makes a folder, "." components are dropped; refused are an empty name, an absolute one, a
// drive or any ":", a ".." component, an empty component inside, a control character (NUL
// included), a name over 1,024 bytes or a component over 255 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::zip {

inline constexpr std::size_t k_max_name_length = 1024;
inline constexpr std::size_t k_max_component_length = 255;

struct MemberName {
    std::vector<std::string> components; // the path below the destination
    bool folder = false;
    std::string refusal; // empty when the name is accepted

    // The components joined by "/".
    std::string path() const;
};

// `stored` is the name's bytes as the archive holds them; `utf8` the same name in UTF-8.
MemberName check_member_name(std::string_view stored, std::string_view utf8);

} // namespace vuro::zip
