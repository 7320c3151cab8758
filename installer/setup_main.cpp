// setup: installs an add-on from the folder it is started in.
#include "installer/start_state.hpp"

#include <iostream>

int main(int, char** argv) {
    using namespace vuro;
    settings::Store store = settings::Store::from_environment();
    installer::StartState state =
        installer::read_start_state(installer::installer_folder_of(argv[0]), store);
    for (const std::string& problem : state.problems)
        std::cerr << problem << '\n';
    return 1;
}
