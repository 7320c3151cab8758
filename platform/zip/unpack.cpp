/*
 * Walks the archive's members in order and hands each one to the staging, file contents streamed
 * from archive.read into the staged temporary. The first failure ends the walk, and what was
 * staged until then is left to the staging to roll back.
 */
#include "platform/zip/unpack.hpp"

#include <stdexcept>

namespace vuro::zip {

std::vector<StagedMember> stage_archive(const Archive& archive, Staging& staging,
                                        std::size_t destination) {
    std::vector<StagedMember> staged;
    for (const Member& member : archive.members()) {
        try {
            if (member.folder) {
                staging.make_folder(destination, member.components);
                continue;
            }
            std::size_t file =
                staging.stage_file(destination, member.components, member.executable,
                                   [&](const auto& write) { archive.read(member, write); });
            staged.push_back({&member, file});
        } catch (const Error&) {
            // An Error passes through unchanged; other exceptions are wrapped below with the
            // archive's and the member's name.
            throw;
        } catch (const std::exception& error) {
            throw Error(archive.display_name(), member.name, error.what());
        }
    }
    return staged;
}

} // namespace vuro::zip
