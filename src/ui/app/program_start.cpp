/*
 * Scans the arguments for a request that needs no window and prints the answer to standard output;
 * a returned status tells the caller to exit with it, an empty one to go on and open the window.
 */
#include "program_start.h"

#include "common/version.h"

#include <cstdio>
#include <cstring>

namespace tonvera {

namespace {

constexpr const char* kHelp = "Usage: tonvera [--help | --version]\n"
                              "\n"
                              "Opens Tonvera's window: choose a scale and a key from the menus "
                              "and see where\n"
                              "their notes lie on the guitar neck. The window is in Polish.\n"
                              "\n"
                              "  --help     print this help\n"
                              "  --version  print the program's name and version\n"
                              "\n"
                              "tonvera-sheet prints the scale sheet on the command line.\n";

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    // Starts at 1 because argv[0] is the program's name. The first match wins: "--version --help"
    // prints the version and returns 0.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tonvera %s\n", kVersion);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
