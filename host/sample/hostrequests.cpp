// hostrequests: writes a request file as the host does before it starts the check run.
//
//   hostrequests FILE CODE:BANK...     one request per argument ("12:01": community 12, bank 01)
#include "host/sample/request_file.hpp"

#include <exception>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: hostrequests FILE CODE:BANK...\n";
        return 2;
    }
    try {
        std::vector<vuro::sample::Request> requests;
        for (int i = 2; i < argc; ++i) {
            const std::string argument = argv[i];
            const std::size_t colon = argument.find(':');
            if (colon == std::string::npos)
                throw std::runtime_error("\"" + argument + "\" is not CODE:BANK");
            requests.push_back({argument.substr(0, colon), argument.substr(colon + 1)});
        }
        vuro::sample::write_request_file(argv[1], requests);
    } catch (const std::exception& e) {
        std::cerr << "hostrequests: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
