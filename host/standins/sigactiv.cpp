// Stand-in for the host's signature-group utility UTILOBJ\SIGACTIV.EXE: appends its arguments
// to SIGACTIV.LOG in the working folder, one line a start.
#include <fstream>

int main(int argc, char** argv) {
    std::ofstream log("SIGACTIV.LOG", std::ios::app);
    log << "SIGACTIV";
    for (int i = 1; i < argc; ++i)
        log << ' ' << argv[i];
    log << '\n';
    return log ? 0 : 1;
}
