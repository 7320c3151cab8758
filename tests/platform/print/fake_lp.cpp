// Stands in for lp in the tests: writes its arguments, one a line, to the file that
// FAKE_LP_RECORD names and exits with FAKE_LP_EXIT (0 when unset).
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (const char* record = std::getenv("FAKE_LP_RECORD")) {
        std::ofstream out(record);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    const char* exit_code = std::getenv("FAKE_LP_EXIT");
    return exit_code ? std::atoi(exit_code) : 0;
}
