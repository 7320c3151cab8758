// tavrel: prints the host's accounts-payable checks. The host starts it in the working
// folder with a run mode, the path of a request file, the print options and two screen
// values, and reads each request's outcome back from the request file.
#include "checks/run/run_control.hpp"
#include "frame/program_start.hpp"
#include "frame/server_settings.hpp"

#include <malloc.h>

#include <exception>
#include <iostream>

namespace {

using namespace vuro;

// The setting "Printer" of the host's section, as stored.
std::string printer_setting(const frame::Frame& frame) {
    const frame::RegistryRead read =
        frame::query_server_setting(frame.platform.settings, "Printer");
    const std::size_t length = read.data_size > 0 ? read.data_size - 1 : 0;
    return std::string(read.data.data(), std::min<std::size_t>(length, read.data.size()));
}

void run(frame::Frame& frame) {
    frame::get_install_path(frame);
    print::PrintLibrary library(print::PrintOptions::from_environment(
        std::string(frame.install_folder.value()), printer_setting(frame)));
    checks::RunContext ctx(frame, library);
    checks::run_check_program(ctx);
}

} // namespace

int main(int argc, char** argv) {
    // Each PDF page's compressor takes and frees over 256 KB; with room kept at the heap's
    // top, that memory is not handed back to the system and faulted in again page by page.
    mallopt(M_TOP_PAD, 4 << 20);
    try {
        frame::Frame frame(frame::k_check_printing, frame::Platform::from_environment(argc, argv));
        return frame::run_program(frame, run);
    } catch (const std::exception& e) {
        std::cerr << "tavrel: " << e.what() << '\n';
        return 255;
    }
}
