#include "platform/files/file.hpp"

namespace vuro::files {

FileSpec FileSpec::of(const records::Layout& layout) {
    return {layout.organisation, layout.length, {layout.keys.begin(), layout.keys.end()}};
}

FileSpec FileSpec::line_sequential(std::size_t record_length) {
    return {records::Organisation::line_sequential, record_length, {}};
}

bool FileSpec::valid() const {
    if (record_length == 0 || minimum_length > record_length)
        return false;
    if (organisation != records::Organisation::indexed)
        return minimum_length == 0;
    if (keys.empty() || keys.front().duplicates)
        return false;
    const std::size_t shortest = minimum_length > 0 ? minimum_length : record_length;
    for (const records::KeySpec& key : keys)
        if (key.length == 0 || key.offset > shortest || key.length > shortest - key.offset)
            return false;
    return true;
}

} // namespace vuro::files
