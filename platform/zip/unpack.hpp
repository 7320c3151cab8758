// Unpacking an archive into a destination folder through a staging: folders made, every file
// member staged beside its target, nothing replaced yet.
#pragma once

#include "platform/zip/archive.hpp"
#include "platform/zip/staging.hpp"

#include <vector>

namespace vuro::zip {

struct StagedMember {
    const Member* member;
    std::size_t file; // the staged file's number
};

// The file members as staged (folder members are only made). Throws zip::Error naming the archive
// and the member on any failure.
std::vector<StagedMember> stage_archive(const Archive& archive, Staging& staging,
                                        std::size_t destination);

} // namespace vuro::zip
