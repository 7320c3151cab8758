// sumbro: keeps the bank accounts of a community that checks are drawn on. The host starts it
// in the working folder with seven arguments: the community code, a folder value, a
// 4-character value, the screen's height and width, the community name and the access flag.
#include "bank/main_line.hpp"
#include "frame/program_start.hpp"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    using namespace vuro;
    try {
        frame::Frame frame(frame::k_bank_setup, frame::Platform::from_environment(argc, argv));
        return frame::run_program(frame, [](frame::Frame& run_frame) {
            bank::BankContext ctx(run_frame);
            bank::bank_setup_main(ctx);
        });
    } catch (const std::exception& e) {
        std::cerr << "sumbro: " << e.what() << '\n';
        return 255;
    }
}
