/*
 * Splits a member's name into the folder and file names below the destination, or gives the reason
 * for refusing it. check_member_name tests the whole name first, on both the stored bytes and the
 * UTF-8 form, and then walks the UTF-8 form one component at a time. The first rule broken ends
 * the check, so a refused MemberName has no components and callers must look at `refusal` first.
 */
#include "platform/zip/member_name.hpp"

#include "records/utf8.hpp"

namespace vuro::zip {

namespace {

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// A byte below 0x20 or DEL; in UTF-8 (`utf8`) also a C1 control character (U+0080 to U+009F).
bool has_control_character(std::string_view text, bool utf8) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
        if (utf8 && byte == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

MemberName refused(std::string reason) {
    MemberName name;
    name.refusal = std::move(reason);
    return name;
}

} // namespace

std::string MemberName::path() const {
    std::string out;
    for (const std::string& component : components)
        out += (out.empty() ? "" : "/") + component;
    return out;
}

MemberName check_member_name(std::string_view stored, std::string_view utf8) {
    if (stored.empty())
        return refused("the name is empty");
    if (stored.size() > k_max_name_length)
        return refused("the name is longer than " + std::to_string(k_max_name_length) + " bytes");
    // The stored bytes need not be UTF-8, so the pair C2 80 to C2 9F counts as a control character
    // only in the converted name.
    if (has_control_character(stored, false) || has_control_character(utf8, true))
        return refused("the name holds a NUL or another control character");
    if (!records::is_utf8(utf8))
        return refused("the name is not valid UTF-8");
    if (is_separator(utf8.front()))
        return refused("the name is absolute");
    if (utf8.find(':') != std::string_view::npos)
        return refused("the name holds a drive or a \":\"");

    MemberName name;
    std::string_view rest = utf8;
    // One final separator is taken off here: "a/" becomes the folder {a}, while "a//" leaves "a/",
    // whose empty second component is refused below.
    if (is_separator(rest.back())) {
        name.folder = true;
        rest.remove_suffix(1);
    }
    while (true) {
        std::size_t end = 0;
        while (end < rest.size() && !is_separator(rest[end]))
            ++end;
        std::string_view component = rest.substr(0, end);
        if (component.empty())
            return refused("the name has an empty component");
        if (component == "..")
            return refused("the name holds a \"..\" component");
        if (component.size() > k_max_component_length)
            return refused("a component of the name is longer than " +
                           std::to_string(k_max_component_length) + " bytes");
        if (component != ".")
            name.components.emplace_back(component);
        if (end == rest.size())
            break;
        rest.remove_prefix(end + 1);
    }
    // Reached by names made of "." alone, such as "./": the separator is cut off, "." is dropped
    // and nothing is left.
    if (name.components.empty())
        return refused("the name names no file");
    return name;
}

} // namespace vuro::zip
