/*
 * Splits a command line into program and arguments, spawns the program and turns the errno of a
 * failed start into one of the small start codes. The caller gets its answer as soon as the spawn
 * returns; a detached thread then collects the child's exit status, which nobody reads.
 */
#include "platform/runtime/process_starter.hpp"

#include "platform/files/file.hpp"
#include "platform/runtime/spawn.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace vuro::runtime {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool names_file(std::string_view host_path) {
    std::error_code error;
    return std::filesystem::is_regular_file(files::os_path(host_path), error);
}

// A quote only switches grouping on or off and is dropped, so a"b c"d gives the one argument ab
// cd, and "" gives an empty argument. An unclosed quote runs to the end of the text.
std::vector<std::string> split_arguments(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i]))
            ++i;
        if (i == text.size())
            break;
        std::string argument;
        bool quoted = false;
        for (; i < text.size() && (quoted || !is_blank(text[i])); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else
                argument += text[i];
        }
        out.push_back(std::move(argument));
    }
    return out;
}

std::int32_t start_error(int error) {
    switch (error) {
    case ENOENT:
        return k_start_file_not_found;
    case ENOTDIR:
        return k_start_path_not_found;
    case EACCES:
    case EPERM:
        return k_start_access_denied;
    case ENOEXEC:
        return k_start_bad_format;
    default:
        return k_start_failed;
    }
}

} // namespace

CommandLine split_command_line(std::string_view line) {
    line = line.substr(0, line.find('\0')); // the command is a zero-terminated text
    while (!line.empty() && is_blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && is_blank(line.back()))
        line.remove_suffix(1);

    CommandLine out;
    std::size_t program_end = 0; // where the arguments begin
    if (line.starts_with('"')) {
        // Without a closing quote both bounds fall back to the line's end: the rest is the program
        // and no arguments remain.
        std::size_t close = std::min(line.find('"', 1), line.size());
        out.program = std::string(line.substr(1, close - 1));
        program_end = std::min(close + 1, line.size());
    } else {
        program_end = std::find_if(line.begin(), line.end(), is_blank) - line.begin();
        // Tries ever longer prefixes that end at a word's end; for "/srv/my vuro/X 1" these are
        // "/srv/my", then "/srv/my vuro/X". If none names a file, program_end still marks the
        // first word.
        for (std::size_t at = program_end; at <= line.size(); ++at) {
            bool word_ends = at == line.size() || (is_blank(line[at]) && !is_blank(line[at - 1]));
            if (word_ends && names_file(line.substr(0, at))) {
                program_end = at;
                break;
            }
        }
        out.program = std::string(line.substr(0, program_end));
    }
    out.arguments = split_arguments(line.substr(program_end));
    return out;
}

std::int32_t ProcessStarter::start(std::string_view command_line) {
    CommandLine command = split_command_line(command_line);
    // Reached for a blank line and for a line that begins with an empty pair of quotes.
    if (command.program.empty())
        return k_start_file_not_found;
    Spawned child = spawn(files::os_path(command.program), command.arguments);
    if (child.error != 0)
        return start_error(child.error);
    // A thread of its own waits for the program, so that it is reaped as soon as it ends
    // while the run goes on in its windows.
    std::thread([pid = child.pid] { wait_for(pid); }).detach();
    return k_started;
}

} // namespace vuro::runtime
