/*
 * Gathers the platform layers of a run from its environment and command line, and brings the
 * frame's working data to its starting state.
 */
#include "frame/frame.hpp"

#include "frame/server_settings.hpp"
#include "platform/ui/choose.hpp"

#include <iostream>

namespace vuro::frame {

Platform Platform::from_environment(int argc, const char* const* argv) {
    // The toolkit comes first because the boxes, the panels and the ui member share this one
    // object.
    std::shared_ptr<ui::Toolkit> toolkit =
        ui::choose_toolkit(ui::UiEnvironment::from_process(), std::cerr);
    // These values fill Platform by position, so their order must follow its member declarations.
    return {settings::Store::from_environment(),
            runtime::Arguments(argc, argv),
            runtime::Clock::from_environment(),
            msgbox::MessageBoxes::from_environment(toolkit),
            panels::Library(toolkit, std::cerr),
            runtime::ProcessStarter(),
            toolkit};
}

Frame::Frame(const ProgramConfig& program, Platform platform_layers)
    : config(program), platform(std::move(platform_layers)) {
    file_error.program = fixed_text(config.program_id, file_error.program.size());
    process.command.assign(config.command_width, ' ');
    // The panel library looks for panel files in the installation folder first.
    FolderItem install = folder_with_default(query_server_setting(platform.settings, "Install"),
                                             k_install_folder_width);
    // After a cut value the panel library keeps the search folders it already has.
    if (!install.cut)
        platform.panels.set_search_folders({std::string(install.value())});
}

} // namespace vuro::frame
