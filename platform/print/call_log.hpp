// The call log for tests: with VURO_PRINT_LOG naming a file, every call of the print library
// is appended to it as one line
//
//   CODE RESULT LENGTH BYTES
//
// CODE the function code and RESULT the call's result in decimal, LENGTH the block's length,
// BYTES the block as the program passed it: printable ASCII as itself, a backslash as "\\",
// every other byte as "\xNN". Each line is one append, so processes do not mix their lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::print {

struct LoggedCall {
    std::uint16_t code = 0;
    int result = 0;
    std::string block;

    friend bool operator==(const LoggedCall&, const LoggedCall&) = default;
};

std::string format_call(const LoggedCall& call); // without the line end
// Throws std::system_error when the log cannot be written.
void append_call(const std::filesystem::path& log, const LoggedCall& call);
// Throws std::runtime_error for a line that is not a logged call.
std::vector<LoggedCall> read_call_log(const std::filesystem::path& log);

} // namespace vuro::print
