// Two-byte file statuses as the host's programs test them. Statuses of class "9" carry a
// binary second byte ("9D" is '9' followed by 0x44).
#pragma once

#include <string_view>

namespace vuro::files {

struct FileStatus {
    char code[2] = {'0', '0'};

    constexpr char first() const { return code[0]; }
    constexpr char second() const { return code[1]; }
    constexpr bool successful() const { return code[0] == '0'; }
    constexpr std::string_view text() const { return {code, 2}; }
    friend constexpr bool operator==(const FileStatus&, const FileStatus&) = default;
};

namespace status {
inline constexpr FileStatus ok{'0', '0'};
inline constexpr FileStatus ok_duplicate_follows{
    '0', '2'}; // an alternate key with another equal one after it
inline constexpr FileStatus ok_created{'0', '5'}; // optional file was missing and was created
inline constexpr FileStatus end_of_file{'1', '0'};
inline constexpr FileStatus sequence_error{'2',
                                           '1'}; // prime key changed before REWRITE / out of order
inline constexpr FileStatus duplicate_key{'2', '2'};
inline constexpr FileStatus not_found{'2', '3'};
inline constexpr FileStatus boundary{'2', '4'}; // relative record number out of range, disk full
inline constexpr FileStatus permanent_error{'3', '0'};
inline constexpr FileStatus file_missing{'3', '5'};
inline constexpr FileStatus open_not_permitted{'3', '7'};
inline constexpr FileStatus attributes_conflict{
    '3', '9'}; // record length or keys differ from the file's
inline constexpr FileStatus already_open{'4', '1'};
inline constexpr FileStatus not_open{'4', '2'};
inline constexpr FileStatus no_current_record{'4', '3'}; // REWRITE/DELETE without a prior READ
inline constexpr FileStatus record_length{'4', '4'};
inline constexpr FileStatus no_next_record{'4', '6'};
inline constexpr FileStatus not_open_input{'4', '7'};
inline constexpr FileStatus not_open_output{'4', '8'};
inline constexpr FileStatus not_open_io{'4', '9'};
inline constexpr FileStatus file_locked{'9', 0x41};   // "9A": held exclusively by another process
inline constexpr FileStatus record_locked{'9', 0x44}; // "9D": record locked by another process
} // namespace status

} // namespace vuro::files
