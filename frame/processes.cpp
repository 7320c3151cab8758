/*
 * Starts utilities from the frame's command item: start_process runs what its caller put there,
 * while run_setparnt writes its own command over it.
 */
#include "frame/processes.hpp"

#include "frame/messages.hpp"
#include "frame/paths.hpp"
#include "frame/server_settings.hpp"
#include "records/codec.hpp"

namespace vuro::frame {

void start_process(Frame& frame) {
    ProcessCommand& process = frame.process;
    process.start_result = frame.platform.processes.start(process.command);
    if (process.start_result < 32) {
        process.kept_result = 0;
        // The fixed text is 26 characters, so 54 of the command fill the 80-character line
        // exactly.
        frame.message_text = fixed_text(
            "Error on creating process " + process.command.substr(0, 54), k_message_width);
        show_message(frame);
    } else {
        process.kept_result = process.start_result;
    }
}

void run_setparnt(Frame& frame) {
    ProcessCommand& process = frame.process;
    // The restored width is also the limit that join_path measures the command against.
    process.command.assign(frame.config.command_width, ' ');
    get_install_path(frame);
    std::string handle(records::trimmed(frame.window_handle_text.substr(0, 5)));
    std::optional<std::string> command =
        join_path(frame.install_folder, {"UTILOBJ\\SETPARNT.EXE", " ", handle, " /PH:C /VI:T"},
                  process.command.size());
    if (command)
        put_item(process.command, *command);
    // Leaves kept_result as the last start_process set it.
    process.start_result = frame.platform.processes.start(process.command);
}

} // namespace vuro::frame
