/*
 * Calls host programs by a path under the installation folder, which call_host_program reads
 * afresh each time; host_program_path on its own uses the folder as last read.
 */
#include "frame/host_programs.hpp"

#include "frame/paths.hpp"
#include "frame/server_settings.hpp"
#include "platform/runtime/call_program.hpp"

namespace vuro::frame {

void call_host_program(Frame& frame, std::string_view program) {
    get_install_path(frame);
    std::optional<std::string> path = host_program_path(frame, program);
    frame.return_code =
        path ? runtime::call_program(*path, frame.block) : runtime::k_program_not_found;
}

std::optional<std::string> host_program_path(const Frame& frame, std::string_view program) {
    return join_path(frame.install_folder, {program}, k_host_call_name_width);
}

} // namespace vuro::frame
