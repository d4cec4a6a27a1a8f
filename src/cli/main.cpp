#include "cli/sheet_cli.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    int status = tonvera::runSheetCli(args, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
    // A sheet cut short by a full disk or a closed pipe must not look like success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tonvera-sheet: cannot write to standard output: " << std::strerror(errno)
                  << '\n';
        status = tonvera::kExitFailure;
    }
    return status;
}
