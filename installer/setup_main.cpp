// setup: installs an add-on from the folder it is started in.
#include "installer/setup_window.hpp"
#include "platform/runtime/control_registrar.hpp"
#include "platform/ui/choose.hpp"

#include <iostream>

int main(int, char** argv) {
    using namespace vuro;
    try {
        std::unique_ptr<ui::Toolkit> toolkit =
            ui::choose_toolkit(ui::UiEnvironment::from_process(), std::cerr);
        settings::Store store = settings::Store::from_environment();
        runtime::RecordingRegistrar registrar(store);
        installer::StartState state =
            installer::read_start_state(installer::installer_folder_of(argv[0]), store);
        installer::InstallServices services{&store, &registrar, &installer::free_space_of};
        const int status = installer::run_setup(*toolkit, state, services);
        // A run whose script of user steps failed has not done what the script says.
        return status == 0 && toolkit->script_failed() ? 1 : status;
    } catch (const std::exception& error) {
        std::cerr << "setup: " << error.what() << '\n';
        return 1;
    }
}
