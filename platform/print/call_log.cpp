/*
 * Turns print calls into lines of text and back. format_call escapes the block's bytes so that a
 * call stays on one line, append_call adds that line to the log, and read_call_log undoes the
 * escapes and checks the outcome against the logged length. Both directions must change together,
 * or old and new lines stop being readable.
 */
#include "platform/print/call_log.hpp"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace vuro::print {

namespace {

constexpr char k_hex[] = "0123456789abcdef";

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void bad_line(const std::string& line) {
    throw std::runtime_error("not a logged print call: " + line.substr(0, 60));
}

// The next space-separated number of the line.
template <typename T> T take_number(std::string_view& rest, const std::string& line) {
    std::size_t space = rest.find(' ');
    // The space is required after the last number too, so an empty block is logged with a trailing
    // space.
    if (space == std::string_view::npos)
        bad_line(line);
    T value{};
    auto [end, error] = std::from_chars(rest.data(), rest.data() + space, value);
    // Text after the digits, as in "12x", and values too large for T, as 65536 for the 16-bit
    // code, are refused.
    if (error != std::errc{} || end != rest.data() + space)
        bad_line(line);
    rest.remove_prefix(space + 1);
    return value;
}

} // namespace

std::string format_call(const LoggedCall& call) {
    std::string line = std::to_string(call.code) + ' ' + std::to_string(call.result) + ' ' +
                       std::to_string(call.block.size()) + ' ';
    line.reserve(line.size() + call.block.size() * 2);
    // The length above counts bytes before escaping: "a", a backslash and a line feed give length
    // 3 and the text a\\\x0a.
    for (char c : call.block) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            line += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            line += c;
        } else {
            line += "\\x";
            line += k_hex[byte >> 4];
            line += k_hex[byte & 0xF];
        }
    }
    return line;
}

void append_call(const std::filesystem::path& log, const LoggedCall& call) {
    const std::string line = format_call(call) + '\n';
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), log.string());
    // The line goes out in a single write with O_APPEND, which places it at the end of the file as
    // it is then.
    const ssize_t written = ::write(fd, line.data(), line.size());
    const int error = errno;
    ::close(fd);
    // A short write sets no errno, so it is reported as EIO.
    if (written != static_cast<ssize_t>(line.size()))
        throw std::system_error(written < 0 ? error : EIO, std::generic_category(), log.string());
}

std::vector<LoggedCall> read_call_log(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the print call log " + log.string());
    std::vector<LoggedCall> calls;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view rest = line;
        LoggedCall call;
        call.code = take_number<std::uint16_t>(rest, line);
        call.result = take_number<int>(rest, line);
        const auto length = take_number<std::size_t>(rest, line);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] != '\\') {
                call.block += rest[i];
            } else if (i + 1 < rest.size() && rest[i + 1] == '\\') {
                call.block += '\\';
                ++i;
            } else if (i + 3 < rest.size() && rest[i + 1] == 'x' && hex_value(rest[i + 2]) >= 0 &&
                       hex_value(rest[i + 3]) >= 0) {
                call.block +=
                    static_cast<char>(hex_value(rest[i + 2]) * 16 + hex_value(rest[i + 3]));
                // Together with the loop's own step this passes the four characters of the escape;
                // "\x0a" gives 0 * 16 + 10 = 10.
                i += 3;
            } else {
                bad_line(line);
            }
        }
        // Finds lines that were cut off between two bytes, which the escapes alone would not show.
        if (call.block.size() != length)
            bad_line(line);
        calls.push_back(std::move(call));
    }
    return calls;
}

} // namespace vuro::print
