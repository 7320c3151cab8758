// Every entry below a folder with its type, mode and contents, to show that a run changed
// nothing (or exactly what it should).
#pragma once

#include "tests/support/test_support.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

namespace vuro::test {

struct TreeEntry {
    char type; // 'f' file, 'd' folder, 'l' link
    unsigned mode;
    std::string contents; // a file's bytes, a link's target
    friend bool operator==(const TreeEntry&, const TreeEntry&) = default;
};

using Tree = std::map<std::string, TreeEntry>;

inline Tree snapshot(const std::filesystem::path& root) {
    Tree tree;
    std::error_code error;
    if (!std::filesystem::exists(root, error))
        return tree;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        struct stat info;
        ::lstat(it->path().c_str(), &info);
        TreeEntry entry{S_ISDIR(info.st_mode)   ? 'd'
                        : S_ISLNK(info.st_mode) ? 'l'
                                                : 'f',
                        static_cast<unsigned>(info.st_mode & 07777),
                        {}};
        if (entry.type == 'f')
            entry.contents = read_file(it->path());
        if (entry.type == 'l')
            entry.contents = std::filesystem::read_symlink(it->path()).string();
        tree[std::filesystem::relative(it->path(), root).string()] = entry;
    }
    return tree;
}

// The names of a tree's entries, joined by blanks, for short expectations.
inline std::string names_of(const Tree& tree) {
    std::string out;
    for (const auto& [name, entry] : tree)
        out += (out.empty() ? "" : " ") + name + (entry.type == 'd' ? "/" : "");
    return out;
}

} // namespace vuro::test
