// A walk over the central directory that libzip has already read, for two things it does not
// give: the names' bytes as stored (libzip turns a NUL inside a name into a blank, so such a
// name could not be refused), and whether each local header agrees with its directory entry
// when a member has a data descriptor (libzip's consistency check refuses the sizes that
// Info-ZIP writes into such a local header, although they are allowed there).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vuro::zip {

struct StoredEntry {
    std::string name; // the name's bytes
    // The local header has the signature, name, flags and method of the entry, and the entry's
    // CRC-32 and sizes unless a data descriptor follows the data.
    bool local_header_agrees = false;
};

// The entries in directory order; nullopt when the directory cannot be walked.
std::optional<std::vector<StoredEntry>> walk_directory(const std::filesystem::path& archive,
                                                       std::size_t expected_count);

} // namespace vuro::zip
